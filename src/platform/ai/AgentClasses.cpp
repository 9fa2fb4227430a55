/*
 * Enters the agents' behaviour classes in the registry it is given, one call each, so a further
 * class needs its own line here. When one call throws, those after it do not run.
 */
#include "platform/ai/AgentClasses.hpp"

#include "platform/ai/AgentBullet.hpp"
#include "platform/ai/AgentGrenade.hpp"
#include "platform/ai/AgentGun.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentMelee.hpp"
#include "platform/ai/Ragdoll.hpp"

namespace sl {

void registerAgentClasses(ClassRegistry& registry) {
    registerClass<AgentHealth>(registry);
    registerClass<AgentHitBox>(registry);
    registerClass<Ragdoll>(registry);
    registerClass<AgentGun>(registry);
    registerClass<AgentBullet>(registry);
    registerClass<AgentMelee>(registry);
    registerClass<AgentGrenade>(registry);
}

}  // namespace sl
