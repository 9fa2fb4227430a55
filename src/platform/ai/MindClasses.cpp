/*
 * Makes the soldier and zombie minds known to the given class registry.
 */
#include "platform/ai/MindClasses.hpp"

#include "platform/ai/Soldier.hpp"
#include "platform/ai/Zombie.hpp"

namespace sl {

void registerMindClasses(ClassRegistry& registry) {
    registerClass<Soldier>(registry);
    registerClass<Zombie>(registry);
}

}  // namespace sl
