#include "player/LadderVolume.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "player/playercontroller.hpp"

namespace sl {

void LadderVolume::describe(ClassBuilder<LadderVolume>& c) {
    c.field("size", &LadderVolume::size);
    c.runtime("holding", &LadderVolume::holding_);
}

bool LadderVolume::contains(const Vec3& worldPoint) const {
    const Vec3 local = glm::inverse(gameObject().localToWorld()) * glm::vec4(worldPoint, 1.0f);
    return std::abs(local.x) <= size.x * 0.5f && local.y >= 0.0f && local.y <= size.y &&
           std::abs(local.z) <= size.z * 0.5f;
}

void LadderVolume::update() {
    playercontroller* player = engine().findFirst<playercontroller>();
    const bool inside = player && contains(player->gameObject().position());
    if (inside && !holding_) enter(*player);
    if (!inside && holding_) leave();
    // The pull point follows the player's height, so it only draws the body onto the ladder.
    if (holding_ && player) {
        const GameObject& self = gameObject();
        player->ladderposition = {self.position().x, player->gameObject().position().y, self.position().z};
    }
}

void LadderVolume::onDisable() {
    if (holding_) leave();
}

void LadderVolume::enter(playercontroller& player) {
    holding_ = true;
    climber_ = &player;
    player.climbladder = true;
    player.ladderforward = gameObject().forward();
    player.climbdirection = gameObject().up();
}

void LadderVolume::leave() {
    holding_ = false;
    if (playercontroller* player = climber_.get()) {
        player->climbladder = false;
        player->ladderposition = Vec3(0.0f);
        player->ladderforward = Vec3(0.0f);
        player->climbdirection = Vec3(0.0f);
    }
    climber_ = {};
}

}  // namespace sl
