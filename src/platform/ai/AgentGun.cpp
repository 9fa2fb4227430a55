#include "platform/ai/AgentGun.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ai/AgentBullet.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"

namespace sl {
namespace {

// A direction no more than `cone` radians off `aim` (a unit vector), spread evenly over the cone's
// disc so that a wide error scatters rather than rings.
Vec3 strayWithin(const Vec3& aim, float cone, Random& random) {
    if (!(cone > 0.0f)) return aim;
    const Vec3 helper = std::abs(aim.y) < 0.9f ? kUp : kRight;
    const Vec3 side = glm::normalize(glm::cross(helper, aim));
    const Vec3 lift = glm::cross(aim, side);
    const float off = cone * std::sqrt(random.value());
    const float around = 2.0f * std::numbers::pi_v<float> * random.value();
    const Vec3 sideways = side * std::cos(around) + lift * std::sin(around);
    return glm::normalize(aim * std::cos(off) + sideways * std::sin(off));
}

// The agent a part belongs to: the nearest holder of an agent's health above it, else its top.
GameObject& agentOf(GameObject& part) {
    GameObject* top = &part;
    for (GameObject* o = &part; o; o = o->parent()) {
        if (o->getComponent<AgentHealth>()) return *o;
        top = o;
    }
    return *top;
}

}  // namespace

void AgentGun::describe(ClassBuilder<AgentGun>& c) {
    c.field("bullet", &AgentGun::bullet);
    c.field("muzzle", &AgentGun::muzzle);
    c.field("damage", &AgentGun::damage);
    c.field("playerDamageScale", &AgentGun::playerDamageScale);
    c.field("fireInterval", &AgentGun::fireInterval);
    c.field("magazine", &AgentGun::magazine);
    c.field("reloadSeconds", &AgentGun::reloadSeconds);
    c.field("friendlyTag", &AgentGun::friendlyTag);
    c.field("flash", &AgentGun::flash);
    c.field("flashSeconds", &AgentGun::flashSeconds);
    c.field("sound", &AgentGun::sound);
    c.field("shotClip", &AgentGun::shotClip);
    c.field("reloadClip", &AgentGun::reloadClip);
    c.field("noiseRadius", &AgentGun::noiseRadius);
    c.runtime("rounds", &AgentGun::rounds_);
    c.runtime("reloadLeft", &AgentGun::reloadLeft_);
    c.runtime("burst", &AgentGun::burst_);
}

void AgentGun::awake() {
    rounds_ = magazine;
    setActiveIfPresent(flash, false);
}

void AgentGun::aim(const Vec3& point, float errorRadians) {
    aimPoint_ = point;
    aimError_ = errorRadians;
}

void AgentGun::trigger(bool held) {
    if (held && !held_) burst_ = 0;
    held_ = held;
}

void AgentGun::reload() {
    if (reloading() || rounds_ >= magazine) return;
    reloadLeft_ = reloadSeconds;
    if (AudioSource* source = sound.get(); source && reloadClip) source->playOneShot(reloadClip);
    // A reload that takes no time is done at once.
    if (!reloading()) rounds_ = magazine;
}

void AgentGun::update() {
    const auto dt = static_cast<float>(time().deltaTime);
    if (flashLeft_ > 0.0f) {
        flashLeft_ -= dt;
        if (flashLeft_ <= 0.0f) setActiveIfPresent(flash, false);
    }
    cooldown_ -= dt;
    if (reloading()) {
        reloadLeft_ -= dt;
        if (reloading()) return;
        reloadLeft_ = 0.0f;
        rounds_ = magazine;
    }
    if (!held_ || cooldown_ > 0.0f) return;
    if (rounds_ <= 0) {
        reload();
        return;
    }
    fireOne();
    // A shot late by part of a frame keeps the interval on average; a rest or a reload owes none.
    cooldown_ = fireInterval + std::max(cooldown_, -dt);
    if (rounds_ <= 0) reload();
}

void AgentGun::fireOne() {
    --rounds_;
    ++burst_;
    const GameObject* from = muzzle ? muzzle.get() : &gameObject();
    const Vec3 start = from->position();
    const Vec3 toAim = aimPoint_ - start;
    const Vec3 aimed = glm::length(toAim) > 1e-4f ? glm::normalize(toAim) : from->forward();
    const Vec3 direction = strayWithin(aimed, aimError_, engine().random());
    GameObject& agent = agentOf(gameObject());
    if (bullet)
        engine().instantiate(*bullet, {.position = start, .rotation = Quat(kForward, direction)},
                             // Two pointers fit in the callable's own storage: a shot allocates no closure.
                             [this, &agent](GameObject& copy) {
                                 if (AgentBullet* b = copy.getComponent<AgentBullet>()) {
                                     b->damage = damage;
                                     b->playerDamageScale = playerDamageScale;
                                     b->friendlyTag = friendlyTag;
                                     b->shooter = agent.ref();
                                 }
                             });
    if (flash) {
        setActiveIfPresent(flash, true);
        flashLeft_ = flashSeconds;
    }
    if (AudioSource* source = sound.get(); source && shotClip) source->playOneShot(shotClip);
    NoiseBoard::report({.position = start, .radius = noiseRadius, .time = time().gameTime, .source = agent.ref()});
}

}  // namespace sl
