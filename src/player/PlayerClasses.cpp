/*
 * Adds the player's behaviour classes to the given registry one after another; a class that is
 * registered already throws and ends the run, so call this once for each registry.
 */
#include "player/PlayerClasses.hpp"

#include "platform/data/ClassBuilder.hpp"
#include "player/FieldOfViewSetting.hpp"
#include "player/LadderVolume.hpp"
#include "player/PauseKey.hpp"
#include "player/camerarotate.hpp"
#include "player/playercontroller.hpp"
#include "player/playerrotate.hpp"

namespace sl {

void registerPlayerClasses(ClassRegistry& registry) {
    registerClass<playercontroller>(registry);
    registerClass<playerrotate>(registry);
    registerClass<camerarotate>(registry);
    registerClass<LadderVolume>(registry);
    registerClass<PauseKey>(registry);
    registerClass<FieldOfViewSetting>(registry);
}

}  // namespace sl
