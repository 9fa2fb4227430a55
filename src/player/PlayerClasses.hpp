#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the player character (movement, health, look); throws std::logic_error when one
/// is registered already.
void registerPlayerClasses(ClassRegistry& registry);

}  // namespace sl
