/*
 * Turns a trigger zone into a ladder by writing the climbing fields of the player who enters it.
 * Entering stores the climber and sets the fields, each update refreshes the pull point and the
 * climbing direction, and leaving or being disabled clears them. The movement itself happens in
 * the player's own update, which reads these fields.
 */
#include "player/LadderVolume.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "player/playercontroller.hpp"

namespace sl {
namespace {

// A glance a little below level still climbs up; looking further down climbs down.
constexpr float kLookDownDegrees = 20.0f;

}  // namespace

void LadderVolume::describe(ClassBuilder<LadderVolume>& c) {
    c.runtime("holding", &LadderVolume::holding_);
}

void LadderVolume::awake() {
    const Collider* zone = gameObject().getComponent<Collider>();
    if (!zone || !zone->isTrigger())
        Log::error("LadderVolume on " + gameObject().path() + ": no trigger collider, so no one can climb it");
}

void LadderVolume::onTriggerEnter(Collider& other) {
    // One climber holds the zone at a time, so a second body cannot take over the stored
    // reference.
    if (holding_) return;
    if (playercontroller* player = other.gameObject().getComponent<playercontroller>()) enter(*player);
}

void LadderVolume::onTriggerExit(Collider& other) {
    if (holding_ && climber_.get() == other.gameObject().getComponent<playercontroller>()) leave();
}

void LadderVolume::update() {
    // The pull point follows the player's height, so it only draws the body onto the ladder.
    if (playercontroller* player = climber_.get()) {
        const GameObject& self = gameObject();
        player->ladderposition = {self.position().x, player->gameObject().position().y, self.position().z};
        player->climbdirection = climbDirectionFor(*player);
    }
}

void LadderVolume::onDisable() {
    // A zone switched off under a climber releases the player here, who would otherwise keep
    // climbing a ladder that no longer updates.
    if (holding_) leave();
}

void LadderVolume::enter(playercontroller& player) {
    holding_ = true;
    climber_ = &player;
    player.climbladder = true;
    player.ladderforward = gameObject().forward();
    player.climbdirection = climbDirectionFor(player);
}

void LadderVolume::leave() {
    holding_ = false;
    // The player may be gone by now, yet the zone still has to be freed for the next climber.
    if (playercontroller* player = climber_.get()) {
        player->climbladder = false;
        player->ladderposition = Vec3(0.0f);
        player->ladderforward = Vec3(0.0f);
        player->climbdirection = Vec3(0.0f);
    }
    climber_ = {};
}

Vec3 LadderVolume::climbDirectionFor(const playercontroller& player) const {
    const GameObject* view = player.mycamera.get();
    // The forward vector has length 1, so its y is the sine of the view's pitch: below about
    // -0.342 the view is more than 20 degrees down.
    const bool looksDown = view && view->forward().y < -std::sin(glm::radians(kLookDownDegrees));
    return looksDown ? -gameObject().up() : gameObject().up();
}

}  // namespace sl
