/*
 * Tests the pulse that swells and brightens a widget, by stepping the engine a known time and
 * comparing the result with the cosine curve. The first test runs short scripts of play, pause,
 * kill and wait on tweens of their own and reads their scale and brightness directly. The second
 * uses the fixture's image, label and tween to follow the pulse into the laid-out boxes and the
 * drawn quads. Time passes only in play(), so without it a pulse stands still between two checks.
 */
#include "platform/ui/UiTween.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiTestSupport.hpp"

namespace sl::test {
namespace {

// Twenty steps make up one period, so the quarter and half periods used below fall on whole steps.
constexpr double kStep = 0.05;
// A pulse a second long that grows the box by 20 % and the colours by 50 % at its height.
constexpr float kScaleAmplitude = 0.2f;
constexpr float kBrightnessAmplitude = 0.5f;
constexpr float kPeriod = 1.0f;

class UiTweenTest : public UiTest {
protected:
    UiTweenTest() {
        GameObject& o = placed("Day", {100, 100}, {200, 100});
        image_ = &engine_.addBehaviour<UiImage>(o);
        // Grey leaves room to brighten: at the pulse's height 0.4 * 1.5 = 0.6 is still below 1.
        image_->setColor({0.4f, 0.4f, 0.4f, 1.0f});
        // A child of the pulsing object, 100 x 50 in the middle of its 200 x 100 box, with no
        // tween of its own.
        label_ = &engine_.addBehaviour<UiImage>(placed("Label", {50, 25}, {100, 50}, &o));
        tween_ = &engine_.addBehaviour<UiTween>(o);
        tween_->setPulse(kScaleAmplitude, kBrightnessAmplitude, kPeriod);
    }
    void play(double seconds) {
        // Adding a half before the cut to int rounds to the nearest step count, so a quotient that
        // comes out slightly below a whole number does not lose a step.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
            engine_.step(kStep);
    }
    // An object that is not laid out yields a default box here, so a comparison fails instead of
    // an empty optional being read.
    UiBox box(const Behaviour& b) { return ui_.boxOf(b.gameObject()).value_or(UiBox{}); }

    UiImage* image_ = nullptr;
    UiImage* label_ = nullptr;
    UiTween* tween_ = nullptr;
};

enum class Act { Wait, Play, Pause, Kill };
struct Action {
    Act act;
    double seconds = 0.0;  ///< for Wait
};
struct TweenCase {
    const char* name;
    // Starts the pulse without a call to Play, from the first engine step after the tween is
    // added.
    bool playOnStart;
    std::vector<Action> actions;
    float scale;  ///< where the pulse stands at the end
    bool playing;
};

// The pulse swells as 0.5 - 0.5 cos(2 pi t / period): a quarter period is half way, a half is full.
TEST_F(UiTweenTest, PlayPauseAndKillMoveThePulseAsTheyPromise) {
    // After 0.25 s the curve is at 0.5 - 0.5 cos(pi / 2) = 0.5, so the scale is 1 + 0.2 * 0.5 =
    // 1.1; after 0.5 s it is 1.2. Paused time does not count: 0.25 s, a pause and another 0.25 s
    // give 1.2. A wait of 3.5 s is three whole periods and a half, again 1.2.
    const TweenCase cases[] = {
        {"waits for play", false, {{Act::Wait, 0.5}}, 1.0f, false},
        {"plays from its first frame", true, {{Act::Wait, 0.5}}, 1.2f, true},
        {"plays from rest", false, {{Act::Play}, {Act::Wait, 0.25}}, 1.1f, true},
        {"pause holds where it is",
         false,
         {{Act::Play}, {Act::Wait, 0.25}, {Act::Pause}, {Act::Wait, 0.5}},
         1.1f,
         false},
        {"play resumes from the pause",
         false,
         {{Act::Play}, {Act::Wait, 0.25}, {Act::Pause}, {Act::Wait, 0.4}, {Act::Play}, {Act::Wait, 0.25}},
         1.2f,
         true},
        {"kill puts it back to rest",
         false,
         {{Act::Play}, {Act::Wait, 0.5}, {Act::Kill}, {Act::Wait, 0.2}},
         1.0f,
         false},
        {"a killed tween plays no more", false, {{Act::Play}, {Act::Kill}, {Act::Play}, {Act::Wait, 0.5}}, 1.0f, false},
        {"a pulse goes round and round", false, {{Act::Play}, {Act::Wait, 3.5}}, 1.2f, true},
    };
    for (const TweenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh object and tween, so a kill or a pause does not carry over to the
        // next. The object is off the canvas, which is enough here because no box is read.
        UiTween& tween = engine_.addBehaviour<UiTween>(engine_.createObject(c.name));
        tween.setPulse(kScaleAmplitude, kBrightnessAmplitude, kPeriod);
        // Has to be set before the first step, as that is when the tween would start by itself.
        tween.setPlayOnStart(c.playOnStart);
        for (const Action& a : c.actions) {
            if (a.act == Act::Wait) play(a.seconds);
            if (a.act == Act::Play) tween.Play();
            if (a.act == Act::Pause) tween.Pause();
            if (a.act == Act::Kill) tween.Kill();
        }
        EXPECT_NEAR(tween.scale(), c.scale, 1e-3f);
        // Brightness follows the same curve with its own amplitude: a scale of 1.1 is half of 0.2,
        // so the brightness is half of 0.5 above 1, at 1.25.
        EXPECT_NEAR(tween.brightness() - 1.0f, (c.scale - 1.0f) / kScaleAmplitude * kBrightnessAmplitude, 1e-3f);
        EXPECT_EQ(tween.playing(), c.playing);
    }
}

TEST_F(UiTweenTest, ThePulseSwellsTheDrawnBoxAboutItsCentreWithWhatIsInsideAndBrightensIt) {
    // Both boxes are read before Play, as the swollen ones are measured against them.
    const UiBox rest = box(*image_);
    const UiBox labelAtRest = box(*label_);
    tween_->Play();
    play(0.5);  // the height of the pulse
    const UiBox swollen = box(*image_);
    // The 200 x 100 box becomes 240 x 120 around (200, 150), so it spans (80, 90) to (320, 210).
    EXPECT_NEAR(swollen.size().x, rest.size().x * 1.2f, 0.01f);
    EXPECT_NEAR(swollen.size().y, rest.size().y * 1.2f, 0.01f);
    EXPECT_NEAR(swollen.center().x, rest.center().x, 0.01f);
    EXPECT_NEAR(swollen.center().y, rest.center().y, 0.01f);
    // The label grows with it and keeps its place within it.
    const UiBox label = box(*label_);
    EXPECT_NEAR(label.size().x, labelAtRest.size().x * 1.2f, 0.01f);
    EXPECT_NEAR(label.center().x - swollen.center().x, (labelAtRest.center().x - rest.center().x) * 1.2f, 0.01f);

    UiDrawList list;
    ui_.build(list);
    ASSERT_FALSE(list.quads.empty());
    // The parent's image is drawn before the label's, so its quad comes first. The pulse scales
    // the colour but leaves alpha alone.
    EXPECT_NEAR(list.quads.front().color.r, 0.4f * 1.5f, 1e-3f);
    EXPECT_EQ(list.quads.front().color.a, 1.0f);

    tween_->Kill();
    // No step is taken after Kill: the box must be back at rest at once.
    const UiBox killed = box(*image_);
    EXPECT_NEAR(killed.size().x, rest.size().x, 0.01f);
    // The same list is used again, and its first quad must now show the resting colour, so build
    // has to replace the earlier quads and not append to them.
    ui_.build(list);
    EXPECT_NEAR(list.quads.front().color.r, 0.4f, 1e-3f);
}

}  // namespace
}  // namespace sl::test
