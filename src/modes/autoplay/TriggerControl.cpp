/*
 * Decides each frame whether to aim, fire or reload, from the target, the magazine and a ray cast
 * along the gun. Times of sight are kept between calls, so the reaction delay spans frames.
 */
#include "modes/autoplay/TriggerControl.hpp"

#include "platform/ai/AgentRoster.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "weapons/raycastfire.hpp"

namespace sl {
namespace {

// Seconds out of sight after which a target that shows again needs a fresh reaction.
constexpr double kForgetSightSeconds = 1.0;

}  // namespace

bool TriggerControl::crosshairOn(const raycastfire& firer, const GameObject& player, const GameObject& target,
                                 const PhysicsWorld& world) {
    const GameObject& from = firer.gameObject();
    const auto own = [&player](const GameObject& struck) { return partOf(&struck, &player); };
    RayHit hit;
    // The first thing struck must belong to the target, so another body in the way counts as a
    // miss.
    return world.raycastFirst(from.position(), from.forward(), firer.range, hit, firer.mask, own) &&
           partOf(hit.gameObject.get(), &target);
}

TriggerPull TriggerControl::decide(const std::optional<Target>& target, bool crosshairOnTarget,
                                   const std::optional<Magazine>& magazine, double now) {
    const bool inSight = target && target->visible;
    if (inSight) {
        // Seen first at 10.0, a target may be shot from 10.3 by default. Half a second out of
        // sight keeps that start; 1.5 seconds begins a new reaction.
        if (target->agent != seen_ || now - lastSeen_ > kForgetSightSeconds) seenSince_ = now;
        seen_ = target->agent;
        lastSeen_ = now;
    }
    TriggerPull pull;
    if (!magazine) return pull;
    const bool notFull = magazine->rounds < magazine->size;
    const bool low = magazine->rounds < magazine->size * tuning_.lowMagazineShare;
    pull.aim = inSight;
    // An empty magazine is reloaded even in sight of the enemy. By default one of 30 is also
    // refilled at 14 rounds, but not at 15, once nothing shows.
    pull.reload = magazine->rounds == 0 || (!inSight && low && notFull);
    pull.fire = inSight && crosshairOnTarget && magazine->rounds > 0 && now - seenSince_ >= tuning_.reactionSeconds;
    return pull;
}

}  // namespace sl
