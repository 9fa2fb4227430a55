/*
 * Starts an object's default clip and works out its running time, so that callers can time their
 * own steps against it.
 */
#include "weapons/ClipTiming.hpp"

#include "platform/anim/ClipPlayer.hpp"
#include "platform/core/GameObject.hpp"

namespace sl {

float playDefaultClip(GameObject& object) {
    ClipPlayer* player = object.getComponent<ClipPlayer>();
    if (!player || !player->playDefault()) return 0.0f;
    const std::string& name = player->defaultClip()->name;
    const float speed = player->speed(name);
    // A clip of 2 s at speed 0.5 runs for 4 s. A speed of 0 or less gives 0 instead of a division.
    return speed > 0.0f ? player->clipLength(name) / speed : 0.0f;
}

}  // namespace sl
