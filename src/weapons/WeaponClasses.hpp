#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the weapons (firer, inventory, guns, and what they throw and fire); throws
/// std::logic_error when one is registered already.
void registerWeaponClasses(ClassRegistry& registry);

}  // namespace sl
