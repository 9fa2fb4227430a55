// The bot's measure of how the view answers a look axis: fed the turns of a view that eases
// toward a target angle the axis moves, it learns the target's gain and the turn still owed,
// whatever the sensitivity and easing, and learns them again when the sensitivity changes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "modes/autoplay/LookResponse.hpp"

namespace sl {
namespace {

/// A view as the look code turns it: the axis moves the target angle by `gain` a frame and the
/// view eases a share `ease` of the way to it.
struct EasedView {
    float gain;
    float ease;
    float target = 0.0f;
    float angle = 0.0f;

    /// One frame with `axis`; returns the view's turn.
    float frame(float axis) {
        target += gain * axis;
        const float before = angle;
        angle += ease * (target - angle);
        return angle - before;
    }
};

/// Plays `frames` frames of a hand that keeps changing its mind, teaching `response`.
void play(LookResponse& response, EasedView& view, int frames, float& lastTurn) {
    for (int i = 0; i < frames; ++i) {
        const float axis = std::sin(static_cast<float>(i) * 0.37f) * (i % 7 < 3 ? 1.0f : 0.0f);
        const float turn = view.frame(axis);
        response.observe(lastTurn, axis, turn);
        lastTurn = turn;
    }
}

struct ResponseCase {
    const char* label;
    float gain;  ///< degrees of target per unit of axis, a frame
    float ease;  ///< share of the way the view eases a frame
};

class LookResponseFit : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(LookResponseFit, LearnsTheGainAndTheTurnStillOwed) {
    // The bot's own first guess, far from most of the cases.
    LookResponse response(0.7f, 0.75f);
    EasedView view{GetParam().gain, GetParam().ease};
    float lastTurn = 0.0f;
    play(response, view, 120, lastTurn);
    EXPECT_NEAR(response.targetGain(), view.gain, 0.02f * std::abs(view.gain));
    EXPECT_NEAR(response.owed(lastTurn), view.target - view.angle, 0.02f);

    // The sights go up: a fifth of the sensitivity, learnt again within two seconds of play.
    view.gain *= 0.2f;
    play(response, view, 120, lastTurn);
    EXPECT_NEAR(response.targetGain(), view.gain, 0.05f * std::abs(view.gain));
}

INSTANTIATE_TEST_SUITE_P(Views, LookResponseFit,
                         ::testing::Values(ResponseCase{"default_sensitivity", 2.0f, 0.3f},
                                           ResponseCase{"slow_ease_at_60_fps", 2.0f, 0.25f},
                                           ResponseCase{"top_sensitivity", 6.0f, 0.3f},
                                           ResponseCase{"pointer_aim", 0.3f, 0.3f},
                                           ResponseCase{"inverted_axis", -2.0f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.label); });

// A spell with the hand still and the view at rest teaches nothing, so it unlearns nothing.
TEST(LookResponseTest, StillFramesLeaveTheFitAlone) {
    LookResponse response(0.7f, 0.75f);
    EasedView view{2.0f, 0.3f};
    float lastTurn = 0.0f;
    play(response, view, 120, lastTurn);
    for (int i = 0; i < 200; ++i) {
        response.observe(lastTurn, 0.0f, view.frame(0.0f));
        lastTurn = 0.0f;
    }
    EXPECT_NEAR(response.targetGain(), 2.0f, 0.04f);
}

}  // namespace
}  // namespace sl
