/*
 * Casts rays from its object for gun shots and melee strikes and acts on what they hit. fire
 * reports one noise, then runs firebullet once per projectile, which pushes the body, draws a
 * tracer and chooses by tag and hit box between blood, damage and nothing more. fireMelee is a
 * separate path with fixed numbers and neither noise nor tracer. Both paths share the spread and
 * impact helpers and stop early without a physics world or a hit.
 */
#include "weapons/raycastfire.hpp"

#include "flow/GameMessages.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/ai/HitBox.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RayHit.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineEffect.hpp"
#include "weapons/WeaponNames.hpp"

namespace sl {
namespace {

// The melee strike's fixed numbers, whatever the gun.
constexpr float kMeleeSpread = 0.1f;
constexpr float kMeleeRange = 3.0f;
constexpr float kMeleeForce = 500.0f;
constexpr float kMeleeDamage = 50.0f;
// Impact effects turn about the surface normal by a whole number of degrees in [-90, 90).
constexpr int kImpactTurnMin = -90;
constexpr int kImpactTurnEnd = 90;

// The one who holds the gun: the top of the firer's hierarchy (the player's object).
ObjectRef shooterOf(const GameObject& firer) {
    // A firer without a parent counts as its own shooter.
    const GameObject* top = &firer;
    while (top->parent())
        top = top->parent();
    return top->ref();
}

}  // namespace

void raycastfire::describe(ClassBuilder<raycastfire>& c) {
    c.field("force", &raycastfire::force);
    c.field("damage", &raycastfire::damage);
    c.field("range", &raycastfire::range);
    c.field("mask", &raycastfire::mask);
    c.field("projectilecount", &raycastfire::projectilecount);
    c.field("inaccuracy", &raycastfire::inaccuracy);
    c.field("lineprefab", &raycastfire::lineprefab);
    c.runtime("currentmuzzle", &raycastfire::currentmuzzle);
    c.field("impactblood", &raycastfire::impactblood);
    c.field("impactmelee", &raycastfire::impactmelee);
    c.field("noiseRadius", &raycastfire::noiseRadius);
    c.runtime("hitBoxHits", &raycastfire::hitBoxHits_);
    c.op("firebullet", &raycastfire::firebullet);
    c.op("fire", &raycastfire::fire);
    c.op("fireMelee", &raycastfire::fireMelee);
}

// The two draws are independent, so shots spread over a square: with a spread of 0.1, a point 3
// units ahead is up to 0.3 off along each axis.
Vec3 raycastfire::spreadDirection(float spread) {
    const GameObject& self = gameObject();
    const float a = engine().random().range(-spread, spread);
    const float b = engine().random().range(-spread, spread);
    // Not normalised: the spread is a sideways deflection per unit of forward travel.
    return self.forward() + self.up() * a + self.right() * b;
}

void raycastfire::firebullet() {
    const Vec3 forward = gameObject().forward();
    const Vec3 direction = spreadDirection(inaccuracy);
    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    RayHit hit;
    if (!world || !world->raycast(gameObject().position(), direction, range, hit, mask)) return;

    // The push follows where the gun points, not where the spread sent the ray.
    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(forward * force, hit.point);
    // Drawn before the tag tests, so hits on untagged surfaces show a tracer as well; a miss has
    // returned already and shows none.
    drawTracer(hit.point);

    GameObject* struck = hit.gameObject.get();
    if (!struck || struck->hasTag(weapons::kUntaggedTag)) return;
    if (struck->hasTag(weapons::kFleshTag)) {
        placeImpact(impactblood, hit);
        return;
    }
    // Only a HitBox on the struck object itself counts; its parents are not searched.
    HitBox* box = struck->getComponent<HitBox>();
    if (!box) return;
    ++hitBoxHits_;
    // Set before the damage is dealt, so code that reads it during those calls sees this hit and
    // not the previous one.
    if (InGameProperties* hud = InGameProperties::Instance()) hud->isbodyShot = hit.name != weapons::kHeadCollider;
    // Damage leaves by two routes, a message up the hierarchy, where having no receiver is
    // allowed, and a direct call on the box. A new Damage handler above a hit box must allow for
    // both.
    engine().sendMessageUpwards(*struck, messages::Damage, damage, Receiver::Optional);
    box->DamageByPlayer(damage);
}

void raycastfire::fire() {
    // Reported once per shot, however many projectiles follow, and even when projectilecount is 0.
    // Calling firebullet directly reports nothing.
    NoiseBoard::report({.position = gameObject().position(),
                        .radius = noiseRadius,
                        .time = time().gameTime,
                        .source = shooterOf(gameObject())});
    for (int i = 0; i < projectilecount; ++i)
        firebullet();
}

void raycastfire::fireMelee() {
    const Vec3 forward = gameObject().forward();
    const Vec3 direction = spreadDirection(kMeleeSpread);
    const PhysicsWorld* world = engine().service<PhysicsWorld>();
    RayHit hit;
    if (!world || !world->raycast(gameObject().position(), direction, kMeleeRange, hit, mask)) return;

    if (hit.rigidbody) hit.rigidbody->AddForceAtPosition(forward * kMeleeForce, hit.point);
    GameObject* struck = hit.gameObject.get();
    if (!struck) return;
    // Unlike a bullet, the strike sends damage to whatever it hits, with no test for tag or hit
    // box.
    engine().sendMessageUpwards(*struck, messages::Damage, kMeleeDamage, Receiver::Optional);
    placeImpact(struck->hasTag(weapons::kFleshTag) ? impactblood : impactmelee, hit);
}

void raycastfire::drawTracer(const Vec3& to) {
    if (!lineprefab) return;
    GameObject& copy =
        engine().instantiate(*lineprefab, {.position = gameObject().position(), .rotation = gameObject().rotation()});
    // Without a muzzle the tracer starts at the firer.
    const GameObject* muzzle = currentmuzzle.get();
    if (LineEffect* line = copy.getComponentInChildren<LineEffect>())
        line->show(muzzle ? muzzle->position() : gameObject().position(), to);
}

void raycastfire::placeImpact(const std::shared_ptr<const ObjectTemplate>& effect, const RayHit& hit) {
    GameObject* struck = hit.gameObject.get();
    // With no effect set or the struck object gone, nothing is placed and no random number is
    // drawn.
    if (!effect || !struck) return;
    const int turn = engine().random().range(kImpactTurnMin, kImpactTurnEnd);
    const Quat alongNormal = Quat(kUp, hit.normal);
    // The right-hand turn acts first, about the effect's own up axis, and alongNormal then tilts
    // that axis onto the normal. In the opposite order the turn would swing the effect off the
    // surface normal on any slope.
    const Quat rotation = alongNormal * glm::angleAxis(glm::radians(static_cast<float>(turn)), kUp);
    // Parented to the struck object so that the mark moves along with it.
    engine().instantiate(*effect, {.position = hit.point, .rotation = rotation, .parent = struck});
}

}  // namespace sl
