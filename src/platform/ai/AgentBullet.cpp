/*
 * Flies a bullet by casting a ray along each frame's stretch and delivers its impact once. Each
 * `update` takes one of three paths: the countdown after a strike, removal at the end of the
 * lifetime, or a further stretch of flight. A hit found in flight goes to `strike`, which sets
 * `struck_` and so turns every later `update` into the countdown. Code called during the impact
 * may remove the struck object, so `strike` looks it up again through its handle before later
 * steps.
 */
#include "platform/ai/AgentBullet.hpp"

#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RayHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineEffect.hpp"

namespace sl {

void AgentBullet::describe(ClassBuilder<AgentBullet>& c) {
    c.field("speed", &AgentBullet::speed);
    c.field("lifetime", &AgentBullet::lifetime);
    c.field("damage", &AgentBullet::damage);
    c.field("playerDamageScale", &AgentBullet::playerDamageScale);
    c.field("damageMethod", &AgentBullet::damageMethod);
    c.field("friendlyTag", &AgentBullet::friendlyTag);
    c.field("force", &AgentBullet::force);
    c.field("mask", &AgentBullet::mask);
    c.field("removeDelay", &AgentBullet::removeDelay);
    c.field("hitEffect", &AgentBullet::hitEffect);
    c.field("missEffect", &AgentBullet::missEffect);
    c.runtime("shooter", &AgentBullet::shooter);
    c.runtime("flown", &AgentBullet::flown_);
    c.runtime("struck", &AgentBullet::struck_);
}

void AgentBullet::update() {
    const auto dt = static_cast<float>(time().deltaTime);
    if (struck_) {
        restLeft_ -= dt;
        if (restLeft_ <= 0.0f) engine().destroy(gameObject());
        return;
    }
    // `flown_` counts seconds, not distance: at speed 80 a lifetime of 2 gives about 160 units of
    // flight.
    if (flown_ >= lifetime) {
        engine().destroy(gameObject());
        return;
    }
    GameObject& self = gameObject();
    const Vec3 from = self.position();
    const Vec3 direction = self.forward();
    // At speed 80 and a frame of 0.02 s the bullet covers 1.6 units.
    const float stretch = speed * dt;
    flown_ += dt;
    if (const PhysicsWorld* world = engine().service<PhysicsWorld>()) {
        // The whole stretch of this frame is cast, so no wall is thin enough to slip through.
        const GameObject* own = shooter.get();
        // Friends are passed through unharmed; the bullet flies on to what lies behind them.
        const auto passes = [&](const GameObject& struck) {
            return partOf(&struck, own) || sideTagOf(struck) == friendlyTag;
        };
        RayHit hit;
        if (world->raycastFirst(from, direction, stretch, hit, mask, passes)) {
            showFlight(from, hit.point);
            strike(hit);
            return;
        }
    }
    // Reached when the cast hits nothing, and also without a physics world; the bullet then flies
    // on until its lifetime ends.
    const Vec3 to = from + direction * stretch;
    self.setPosition(to);
    showFlight(from, to);
}

void AgentBullet::showFlight(const Vec3& from, const Vec3& to) {
    if (LineEffect* streak = gameObject().getComponent<LineEffect>()) streak->show(from, to);
}

void AgentBullet::strike(const RayHit& hit) {
    struck_ = true;
    restLeft_ = removeDelay;
    GameObject& bullet = gameObject();
    bullet.setPosition(hit.point);
    // The bullet's look (its children) is spent; its streak of this frame fades by itself.
    for (GameObject* part : bullet.children())
        part->setActive(false);

    AgentHooks& hooks = AgentHooks::current();
    const ObjectRef struckRef = hit.gameObject;
    AgentHitBox* box = hit.gameObject->getComponent<AgentHitBox>();
    // Handles from here on: each hook and receiver may remove what was struck.
    const BehaviourRef<AgentHitBox> boxRef(box);
    // Worked out once, before any hook runs, so the hooks, the agent and the damage message all
    // get the same amount.
    const float dealt = damageTo(*struckRef.get(), damage, playerDamageScale);
    // The hook runs first, and returning true takes the place of the agent's own damage; the
    // message below is sent either way. `boxRef` is tested after the hook because the hook may
    // have removed the box.
    if (!hooks.bulletStruck(*struckRef.get(), dealt) && boxRef && boxRef->agent())
        boxRef->agent()->applyDamage(dealt, shooter.get());
    hooks.bulletLanded(bullet);
    if (GameObject* struck = struckRef.get())
        engine().sendMessage(*struck, Message<OpArg>{damageMethod}, OpArg(dealt), Receiver::Optional);

    // `box` is only tested for null here, never followed, so the choice of effect holds even if
    // the box is gone by now.
    const std::shared_ptr<const ObjectTemplate>& effect = box ? hitEffect : missEffect;
    // The rotation turns the effect's forward axis onto the surface normal, so it faces away from
    // what was hit.
    if (effect) engine().instantiate(*effect, {.position = hit.point, .rotation = Quat(kForward, hit.normal)});
    if (struckRef && hit.rigidbody)
        hit.rigidbody->AddForceAtPosition(bullet.forward() * force, hit.point, ForceMode::Impulse);
}

}  // namespace sl
