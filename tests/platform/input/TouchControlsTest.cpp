// The on-screen controls: stick on the left half, look drag on the right half, buttons where the
// layout puts them, and fingers the UI took left alone. The window is 1000 x 500 pixels, so the
// stick radius (0.1 of the height) is 50 pixels.

#include "platform/input/TouchControls.hpp"

#include <gtest/gtest.h>

#include "platform/input/DeviceFrame.hpp"

namespace sl {
namespace {

// Tests send pointer events in pixels through finger(), then call frame() to see what the controls
// made of them.
class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() : controls_(layout()) {
        controls_.setWindowSize(Vec2(1000.0f, 500.0f));
        controls_.setEnabled(true);
        // Without touch in use draw() adds no quads, so the drawing test depends on this.
        controls_.setTouchInUse(true);
    }

    // Places are fractions of the window: the stick rests at pixel (200, 400) and Fire1 is centred
    // on (900, 250).
    static TouchLayout layout() {
        TouchLayout l;
        l.stickRest = {0.2f, 0.8f};
        l.stickRadius = 0.1f;
        l.lookScale = 10.0f;
        l.buttons.push_back({"Fire1", {0.9f, 0.5f}, 0.1f, Vec4(1.0f)});
        return l;
    }

    void finger(PointerEvent::Kind kind, std::int64_t id, float x, float y) {
        controls_.handle(PointerEvent{kind, id, Vec2(x, y), true});
    }
    // Not a plain read: it ends a frame for the controls, using up look motion and finished taps.
    // Keep the result in a variable to check several things about the same frame.
    DeviceFrame frame() {
        DeviceFrame f;
        controls_.addTo(f);
        return f;
    }
    static Vec2 stick(const DeviceFrame& f) { return {axis(f, "Horizontal"), axis(f, "Vertical")}; }
    static Vec2 look(const DeviceFrame& f) { return {axis(f, "Mouse X"), axis(f, "Mouse Y")}; }
    // An absent axis reads as 0, so a zero check cannot tell a centred stick from one that
    // reported nothing.
    static float axis(const DeviceFrame& f, const char* name) {
        auto it = f.axes.find(name);
        return it == f.axes.end() ? 0.0f : it->second;
    }

    TouchControls controls_;
};

// The drag target is in pixels with y down; the expected value is in stick units with y up.
struct StickDragCase {
    const char* label;
    Vec2 dragTo;
    Vec2 expected;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class StickDrag : public TouchControlsTest, public ::testing::WithParamInterface<StickDragCase> {};

TEST_P(StickDrag, MeasuresFromWhereTheFingerLanded) {
    // Lands 100 pixels above the rest place on purpose: a stick measured from its rest place would
    // already read as pushed up.
    finger(PointerEvent::Kind::Down, 1, 200, 300);
    EXPECT_EQ(stick(frame()), Vec2(0.0f)) << "landing sets the centre";
    finger(PointerEvent::Kind::Move, 1, GetParam().dragTo.x, GetParam().dragTo.y);
    const Vec2 value = stick(frame());
    EXPECT_NEAR(value.x, GetParam().expected.x, 1e-3f);
    EXPECT_NEAR(value.y, GetParam().expected.y, 1e-3f);
    finger(PointerEvent::Kind::Up, 1, GetParam().dragTo.x, GetParam().dragTo.y);
    EXPECT_EQ(stick(frame()), Vec2(0.0f)) << "lifting the finger stops";
}

// With a radius of 50 pixels, 25 pixels right gives 0.5 and 200 pixels right is cut to 1. The
// diagonal drag of (100, -100) is shortened along its direction to length 1, giving 0.7071 on both
// axes instead of 1 and 1.
INSTANTIATE_TEST_SUITE_P(Cases, StickDrag,
                         ::testing::Values(StickDragCase{"half_right", {225, 300}, {0.5f, 0.0f}},
                                           StickDragCase{"up_is_positive", {200, 250}, {0.0f, 1.0f}},
                                           StickDragCase{"clamped_to_radius", {400, 300}, {1.0f, 0.0f}},
                                           StickDragCase{"clamped_diagonal", {300, 200}, {0.7071f, 0.7071f}}),
                         [](const auto& info) { return std::string(info.param.label); });

// Both fingers land on the left half. The first keeps the stick, so the second one's 200-pixel
// move must not show.
TEST_F(TouchControlsTest, SecondFingerDoesNotStealTheStick) {
    finger(PointerEvent::Kind::Down, 1, 200, 300);
    finger(PointerEvent::Kind::Down, 2, 100, 100);
    finger(PointerEvent::Kind::Move, 2, 300, 100);
    EXPECT_EQ(stick(frame()), Vec2(0.0f));
}

TEST_F(TouchControlsTest, RightHalfDragLooksPerFrame) {
    finger(PointerEvent::Kind::Down, 3, 700, 250);
    // Two moves of 25 pixels before one frame must add up: 50 / 500 * 10 = 1 on both axes. Keeping
    // just the last move would give 0.5.
    finger(PointerEvent::Kind::Move, 3, 725, 225);
    finger(PointerEvent::Kind::Move, 3, 750, 200);
    const Vec2 first = look(frame());
    EXPECT_NEAR(first.x, 1.0f, 1e-4f) << "50 pixels of a 500-pixel height at scale 10";
    EXPECT_NEAR(first.y, 1.0f, 1e-4f) << "dragging up looks up";
    EXPECT_EQ(look(frame()), Vec2(0.0f)) << "a still finger gives no motion";
    EXPECT_EQ(stick(frame()), Vec2(0.0f));
}

TEST_F(TouchControlsTest, ButtonsHoldWhileTouchedAndTapsLastAFrame) {
    finger(PointerEvent::Kind::Down, 4, 900, 250);
    // The finger slides 60 pixels from the button's centre without lifting, and the button must
    // stay held.
    finger(PointerEvent::Kind::Move, 4, 960, 250);
    DeviceFrame held = frame();
    EXPECT_TRUE(held.heldButtons.contains("Fire1"));
    EXPECT_EQ(look(held), Vec2(0.0f)) << "a button finger does not look";
    finger(PointerEvent::Kind::Up, 4, 960, 250);
    EXPECT_FALSE(frame().heldButtons.contains("Fire1"));

    // Down and up both arrive before the frame is read, so the press has to be remembered for one
    // frame and then dropped.
    finger(PointerEvent::Kind::Down, 5, 910, 260);
    finger(PointerEvent::Kind::Up, 5, 910, 260);
    EXPECT_TRUE(frame().heldButtons.contains("Fire1")) << "a tap between frames still fires";
    EXPECT_FALSE(frame().heldButtons.contains("Fire1"));
}

TEST_F(TouchControlsTest, FingersTheUiTookAreLeftAlone) {
    // The landing point decides: both fingers land at y = 50, inside the UI, and stay ignored
    // after moving to y = 300, which is outside it.
    controls_.setUiHit([](const Vec2& p) { return p.y < 100.0f; });
    finger(PointerEvent::Kind::Down, 6, 200, 50);
    finger(PointerEvent::Kind::Move, 6, 300, 300);
    finger(PointerEvent::Kind::Down, 7, 700, 50);
    finger(PointerEvent::Kind::Move, 7, 800, 300);
    const DeviceFrame f = frame();
    EXPECT_EQ(stick(f), Vec2(0.0f));
    EXPECT_EQ(look(f), Vec2(0.0f));
    finger(PointerEvent::Kind::Down, 8, 200, 300);
    finger(PointerEvent::Kind::Move, 8, 250, 300);
    EXPECT_NEAR(stick(frame()).x, 1.0f, 1e-4f) << "the stick is still free for a finger off the UI";
}

TEST_F(TouchControlsTest, DisablingLetsGoAndIgnoresFingers) {
    finger(PointerEvent::Kind::Down, 1, 200, 300);
    finger(PointerEvent::Kind::Move, 1, 250, 300);
    // Disabled while finger 1 still holds the stick. The frame must then carry no axes at all, not
    // axes at zero.
    controls_.setEnabled(false);
    const DeviceFrame off = frame();
    EXPECT_TRUE(off.axes.empty());
    // Lands on the centre of Fire1 while disabled. The later move must not count as a press, since
    // a press starts with a landing.
    finger(PointerEvent::Kind::Down, 2, 900, 250);
    controls_.setEnabled(true);
    finger(PointerEvent::Kind::Move, 2, 900, 260);
    EXPECT_TRUE(frame().heldButtons.empty()) << "a finger that landed while disabled stays ignored";
}

TEST_F(TouchControlsTest, DrawsStickAndButtonsOnlyWhenVisible) {
    UiDrawList list;
    controls_.draw(list);
    ASSERT_EQ(list.quads.size(), 3u) << "stick base, knob and one button";
    // The rest place (200, 400) less the 50-pixel radius gives the corner (150, 350).
    EXPECT_EQ(list.quads[0].min, Vec2(150, 350)) << "the idle stick sits at its rest place";
    EXPECT_NE(list.quads[0].texture, nullptr);
    controls_.setTouchInUse(false);
    // Emptied so that the last check sees just what the second draw adds.
    list.clear();
    controls_.draw(list);
    EXPECT_TRUE(list.quads.empty());
}

}  // namespace
}  // namespace sl
