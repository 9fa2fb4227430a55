#include "modes/ModeClasses.hpp"

#include "modes/GameAgentHooks.hpp"
#include "modes/InGameProperties.hpp"
#include "modes/LevelsController.hpp"
#include "modes/TeamDeathManager.hpp"
#include "modes/Timer.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

void registerModeClasses(ClassRegistry& registry) {
    registerClass<InGameProperties>(registry);
    registerClass<LevelsController>(registry);
    registerClass<TeamDeathManager>(registry);
    registerClass<Timer>(registry);
    // From here on the agents reach the game through these.
    static GameAgentHooks hooks;
    AgentHooks::install(&hooks);
}

}  // namespace sl
