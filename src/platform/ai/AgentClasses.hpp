#pragma once

namespace sl {

class ClassRegistry;

/// Registers the behaviour classes of the agents' bodies and arms (health, hit boxes, ragdoll,
/// gun, bullet, melee, grenade); throws std::logic_error when one is registered already.
void registerAgentClasses(ClassRegistry& registry);

}  // namespace sl
