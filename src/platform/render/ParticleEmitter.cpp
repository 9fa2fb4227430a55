/*
 * Emits particles in a burst when enabled and then at a steady rate, and moves, ages and drops
 * them each frame. `emit` is the one place where they are born, whether called by the burst, by
 * `update` or as the `Emit` operation. The kind decides the starting direction as well as how
 * speed and size change later. Particles are kept in order of birth, which the limit on their
 * number relies on.
 */
#include "platform/render/ParticleEmitter.hpp"

#include <algorithm>

#include "platform/core/Time.hpp"

namespace sl {
namespace {

constexpr float kGravity = 9.81f;

// A random direction within `spread` (0: straight, 1: any way forward) of `forward`.
Vec3 scatter(const Vec3& forward, float spread, Random& random) {
    const Vec3 jitter{random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f), random.range(-1.0f, 1.0f)};
    const Vec3 d = forward + jitter * spread;
    // The jitter can cancel `forward` almost entirely, and a vector that short has no usable
    // direction.
    return glm::length(d) > 1e-4f ? glm::normalize(d) : forward;
}

}  // namespace

void ParticleEmitter::describe(ClassBuilder<ParticleEmitter>& c) {
    c.field("kind", &ParticleEmitter::kind_);
    c.field("color", &ParticleEmitter::color_);
    c.field("size", &ParticleEmitter::size_);
    c.field("lifetime", &ParticleEmitter::lifetime_);
    c.field("speed", &ParticleEmitter::speed_);
    c.field("maxParticles", &ParticleEmitter::maxParticles_);
    c.field("burst", &ParticleEmitter::burst_);
    c.field("rate", &ParticleEmitter::rate_);
    c.runtime("emitted", &ParticleEmitter::emitted_);
    c.op("Emit", &ParticleEmitter::emit);
}

void ParticleEmitter::emit() {
    if (!isActiveAndEnabled() || maxParticles_ <= 0) return;
    // The front is the oldest particle, so a full emitter gives that one up for the new one. The
    // limit is above 0 here, so there is one to erase.
    if (static_cast<int>(particles_.size()) >= maxParticles_) particles_.erase(particles_.begin());
    const Vec3 forward = gameObject().forward();
    Particle p;
    p.position = gameObject().position();
    p.size = size_;
    switch (kind_) {
        case ParticleKind::Smoke: p.velocity = (scatter(kUp, 0.35f, random_) + forward * 0.3f) * speed_; break;
        case ParticleKind::Sparks: p.velocity = scatter(forward, 0.4f, random_) * speed_; break;
        case ParticleKind::Blood: p.velocity = scatter(forward, 0.9f, random_) * speed_; break;
    }
    particles_.push_back(p);
    ++emitted_;
}

Vec4 ParticleEmitter::colorOf(const Particle& p) const {
    // The share of life left: an age of 0.5 in a lifetime of 2 leaves 0.75 of the alpha. A
    // lifetime of 0 gives 0 instead of dividing by it.
    const float left = lifetime_ > 0.0f ? std::clamp(1.0f - p.age / lifetime_, 0.0f, 1.0f) : 0.0f;
    return Vec4(Vec3(color_), color_.a * left);
}

void ParticleEmitter::onEnable() {
    RenderComponent::onEnable();
    // A fraction owed from before the emitter was disabled is dropped.
    owed_ = 0.0f;
    for (int i = 0; i < burst_; ++i)
        emit();
}

void ParticleEmitter::update() {
    const auto dt = static_cast<float>(time().deltaTime);
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        switch (kind_) {
            case ParticleKind::Smoke:
                // Smoke loses 15% of its speed in a step of 0.1 seconds. The cap makes a very long
                // step stop it rather than turn it around.
                p.velocity *= 1.0f - std::min(1.0f, 1.5f * dt);
                p.size += size_ * 1.5f * dt;
                break;
            case ParticleKind::Sparks:
                p.velocity.y -= kGravity * dt;
                // Shrinks a spark from its full size to nothing over its lifetime.
                p.size = std::max(0.0f, p.size - size_ * dt / std::max(lifetime_, 1e-3f));
                break;
            case ParticleKind::Blood: p.velocity.y -= kGravity * dt; break;
        }
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime_; });
    // After the move, so a particle born this frame starts at the emitter.
    owed_ += rate_ * dt;
    // Emits whole particles and carries the rest over: a rate of 50 and a step of 0.05 owe 2.5, so
    // two are born and 0.5 waits for the next frame.
    for (; owed_ >= 1.0f; owed_ -= 1.0f)
        emit();
}

void ParticleEmitter::onDisable() {
    particles_.clear();
    RenderComponent::onDisable();
}

}  // namespace sl
