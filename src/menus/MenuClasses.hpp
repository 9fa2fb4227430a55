#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the menus; throws std::logic_error when one is registered already.
void registerMenuClasses(ClassRegistry& registry);

}  // namespace sl
