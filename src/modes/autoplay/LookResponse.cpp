#include "modes/autoplay/LookResponse.hpp"

#include <algorithm>
#include <cmath>

namespace sl {
namespace {

// Per frame: the weight of a frame halves in 14 frames, so a new sensitivity is learnt in a
// fraction of a second.
constexpr double kForgetting = 0.95;
// How sure the first guess is: large, so the first few frames of play replace it.
constexpr double kInitialCovariance = 10.0;
// The covariance is kept bounded, so a long spell without input does not wind it up.
constexpr double kMaxCovariance = 1e4;
// Below these a frame carries no information about the response.
constexpr double kStill = 1e-4;
// The carry stays in [0, kMaxCarry]: an easing that never arrives would owe an endless turn.
constexpr double kMaxCarry = 0.95;
// The gain's magnitude never falls below this, so the bot never asks for an endless axis.
constexpr double kMinGain = 0.05;

}  // namespace

LookResponse::LookResponse(float carry, float impulse)
    : carry_(carry), impulse_(impulse), p_{{kInitialCovariance, 0.0}, {0.0, kInitialCovariance}} {}

void LookResponse::observe(float lastTurn, float axis, float turn) {
    const double x0 = lastTurn;
    const double x1 = axis;
    if (std::abs(x0) < kStill && std::abs(x1) < kStill) return;
    const double px0 = p_[0][0] * x0 + p_[0][1] * x1;
    const double px1 = p_[1][0] * x0 + p_[1][1] * x1;
    const double denominator = kForgetting + x0 * px0 + x1 * px1;
    const double k0 = px0 / denominator;
    const double k1 = px1 / denominator;
    const double error = turn - (carry_ * x0 + impulse_ * x1);
    carry_ += k0 * error;
    impulse_ += k1 * error;
    // P = (P - k xᵀ P) / λ, with P symmetric.
    const double p00 = (p_[0][0] - k0 * px0) / kForgetting;
    const double p01 = (p_[0][1] - k0 * px1) / kForgetting;
    const double p11 = (p_[1][1] - k1 * px1) / kForgetting;
    p_[0][0] = std::min(p00, kMaxCovariance);
    p_[0][1] = p_[1][0] = std::clamp(p01, -kMaxCovariance, kMaxCovariance);
    p_[1][1] = std::min(p11, kMaxCovariance);
}

double LookResponse::carry() const {
    return std::clamp(carry_, 0.0, kMaxCarry);
}

float LookResponse::owed(float turn) const {
    const double c = carry();
    return static_cast<float>(turn * c / (1.0 - c));
}

float LookResponse::targetGain() const {
    const double gain = impulse_ / (1.0 - carry());
    return static_cast<float>(std::abs(gain) < kMinGain ? std::copysign(kMinGain, gain == 0.0 ? 1.0 : gain) : gain);
}

}  // namespace sl
