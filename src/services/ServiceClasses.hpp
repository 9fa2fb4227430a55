#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the services (ads, analytics, reminders, links); throws
/// std::logic_error when one is registered already.
void registerServiceClasses(ClassRegistry& registry);

}  // namespace sl
