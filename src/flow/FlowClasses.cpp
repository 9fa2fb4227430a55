/*
 * Registers the five behaviour classes of the game flow without passing names, unlike
 * registerGameClasses, which spells each one out; the platform's classes are not added here.
 */
#include "flow/FlowClasses.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/GameManager.hpp"
#include "flow/LoadLevel.hpp"
#include "flow/ModeOnly.hpp"
#include "flow/ModeTitle.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

void registerFlowClasses(ClassRegistry& registry) {
    registerClass<ApplicationController>(registry);
    registerClass<LoadLevel>(registry);
    registerClass<GameManager>(registry);
    registerClass<ModeTitle>(registry);
    registerClass<ModeOnly>(registry);
}

}  // namespace sl
