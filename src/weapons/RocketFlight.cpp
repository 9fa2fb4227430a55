/*
 * Moves a body in a straight line between the two ends of a LineEffect, then spawns the explosion
 * and removes itself. The ends are read once in start, so they must be set before it runs. The
 * distance flown decides the arrival, not the body's position, so the flight ends even without a
 * body.
 */
#include "weapons/RocketFlight.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/render/LineEffect.hpp"

namespace sl {
namespace {

// The blast starts this far short of the struck surface, so its rays start outside what was hit.
constexpr float kStandOff = 0.1f;

// The rotation that points an object's forward axis along `direction` (unit length), unrolled.
Quat facing(const Vec3& direction) {
    const float yaw = glm::degrees(std::atan2(direction.x, direction.z));
    // Upward directions take a negative pitch: straight up gives -90. The clamp keeps a component
    // rounded just past 1 from turning asin into NaN.
    const float pitch = -glm::degrees(std::asin(std::clamp(direction.y, -1.0f, 1.0f)));
    return quatFromEuler({pitch, yaw, 0.0f});
}

}  // namespace

void RocketFlight::describe(ClassBuilder<RocketFlight>& c) {
    c.field("speed", &RocketFlight::speed);
    c.field("body", &RocketFlight::body);
    c.field("explosion", &RocketFlight::explosion);
    c.runtime("from", &RocketFlight::from_);
    c.runtime("to", &RocketFlight::to_);
    c.runtime("flown", &RocketFlight::flown_);
}

void RocketFlight::start() {
    if (LineEffect* line = gameObject().getComponentInChildren<LineEffect>()) {
        from_ = line->from();
        to_ = line->to();
        line->setEnabled(false);
    } else {
        // Both ends coincide, so the length is 0 and the first update arrives at once.
        from_ = to_ = gameObject().position();
    }
    if (GameObject* rocket = body.get()) {
        rocket->setActive(true);
        rocket->setPosition(from_);
        const Vec3 path = to_ - from_;
        if (glm::length(path) > 0.0f) rocket->setRotation(facing(glm::normalize(path)));
    }
}

void RocketFlight::update() {
    const float length = glm::length(to_ - from_);
    flown_ += speed * static_cast<float>(time().deltaTime);
    if (flown_ >= length) {
        arrive();
        return;
    }
    if (GameObject* rocket = body.get()) rocket->setPosition(from_ + (to_ - from_) * (flown_ / length));
}

void RocketFlight::arrive() {
    const Vec3 path = to_ - from_;
    const float length = glm::length(path);
    // A 10 unit path bursts at 9.9; on one no longer than the stand-off, stepping back would land
    // behind the start.
    const Vec3 blast = length > kStandOff ? to_ - path / length * kStandOff : from_;
    if (explosion) engine().instantiate(*explosion, {.position = blast});
    gameObject().setActive(false);
    engine().destroy(gameObject());
}

}  // namespace sl
