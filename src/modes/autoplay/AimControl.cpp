#include "modes/autoplay/AimControl.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// The share of the remaining error the target angle takes each frame: less than all of it, so an
// estimate of the response that is a little off settles instead of swinging about.
constexpr float kCorrection = 0.6f;
// The view is not asked to look steeper than this, inside the camera's own limits.
constexpr float kMaxPitch = 65.0f;

float yawOf(const Vec3& v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

float pitchOf(const Vec3& v) {
    const float length = glm::length(v);
    return length <= 0.0f ? 0.0f : glm::degrees(std::asin(std::clamp(v.y / length, -1.0f, 1.0f)));
}

// `degrees` brought into [-180, 180).
float wrapped(float degrees) {
    return degrees - 360.0f * std::floor((degrees + 180.0f) / 360.0f);
}

}  // namespace

void AimControl::sense(const Vec3& forward, float dt, bool learn) {
    float yawTurn = 0.0f;
    float pitchTurn = 0.0f;
    if (forward_) {
        yawTurn = wrapped(yawOf(forward) - yawOf(*forward_));
        pitchTurn = pitchOf(forward) - pitchOf(*forward_);
        if (learn && dt > 0.0f) {
            yaw_.observe(yawTurn_, sent_.x, yawTurn);
            pitch_.observe(pitchTurn_, sent_.y, pitchTurn);
        }
    }
    forward_ = forward;
    yawTurn_ = learn ? yawTurn : 0.0f;
    pitchTurn_ = learn ? pitchTurn : 0.0f;
    dt_ = dt;
}

LookAxes AimControl::turnToward(const std::optional<Vec3>& wanted) {
    sent_ = {};
    if (!forward_ || !wanted || glm::length(*wanted) <= 0.0f || dt_ <= 0.0f) return sent_;
    const float maxStep = maxTurnRate_ * dt_;
    // Where the view comes to rest with the axes let go, then the step of the target toward the wish.
    const float yawError = wrapped(yawOf(*wanted) - yawOf(*forward_) - yaw_.owed(yawTurn_));
    const float pitchError =
        std::clamp(pitchOf(*wanted), -kMaxPitch, kMaxPitch) - pitchOf(*forward_) - pitch_.owed(pitchTurn_);
    sent_.x = std::clamp(kCorrection * yawError, -maxStep, maxStep) / yaw_.targetGain();
    sent_.y = std::clamp(kCorrection * pitchError, -maxStep, maxStep) / pitch_.targetGain();
    return sent_;
}

float AimControl::errorTo(const Vec3& direction) const {
    if (!forward_ || glm::length(direction) <= 0.0f) return 180.0f;
    const float cosine = glm::dot(glm::normalize(*forward_), glm::normalize(direction));
    return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
}

void AimControl::restart() {
    forward_.reset();
    yawTurn_ = pitchTurn_ = 0.0f;
    sent_ = {};
}

}  // namespace sl
