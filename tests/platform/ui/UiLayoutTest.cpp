/*
 * Checks where the UI system places widgets by building small scenes under the fixture's canvas
 * and comparing what boxOf returns with boxes worked out by hand. One scene runs through a table
 * of windows, whose scale and safe margins feed the expected corners. The remaining tests cover a
 * canvas with no viewport, objects that must get no box, and touch-only widgets, where layout, hit
 * testing, drawing and focus have to agree. Boxes are in window pixels with y growing downwards,
 * and an empty optional means that the object is not laid out.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiTestSupport.hpp"
#include "platform/ui/UiTouchOnly.hpp"

namespace sl::test {
namespace {

void expectBox(const std::optional<UiBox>& box, const Vec2& min, const Vec2& max) {
    // The assertion keeps an empty optional from being dereferenced below. It leaves this helper
    // only, so the calling test carries on with its next check.
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->min.x, min.x, 0.01f);
    EXPECT_NEAR(box->min.y, min.y, 0.01f);
    EXPECT_NEAR(box->max.x, max.x, 0.01f);
    EXPECT_NEAR(box->max.y, max.y, 0.01f);
}

struct Screen {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and made
    // of characters GoogleTest accepts there, such as letters and digits.
    const char* name;
    Vec2 window;
    Vec4 safeMargins;  // left, top, right, bottom
    float scale;       // the canvas scale the window should give, worked out by hand
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
};

class UiLayoutTest : public UiTest, public ::testing::WithParamInterface<Screen> {};

// A panel stretched over the canvas, a 200 x 100 badge held 20 px in from the top-right corner and
// a 400 x 200 dialog in the middle; each screen gets them where the scale and safe area say.
TEST_P(UiLayoutTest, AnchorsKeepWidgetsInPlaceOnEveryScreen) {
    const Screen& screen = GetParam();
    GameObject& panel = engine_.createObject("Panel", canvas_);
    GameObject& badge = engine_.createObject("Badge", &panel);
    auto& badgeRect = engine_.addBehaviour<UiRect>(badge);
    // Anchor and pivot are both the top-right corner, so the position is the offset between those
    // two corners: -20 moves the badge left and +20 moves it down. In reference pixels it then
    // spans 220 to 20 left of the panel's right edge and 20 to 120 below its top.
    badgeRect.setAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    badgeRect.setPivot({1.0f, 0.0f});
    badgeRect.setPosition({-20.0f, 20.0f});
    badgeRect.setSize({200.0f, 100.0f});
    GameObject& dialog = engine_.createObject("Dialog", &panel);
    auto& dialogRect = engine_.addBehaviour<UiRect>(dialog);
    // Both anchors sit at the panel's middle. Pivot and position keep their defaults, and the
    // expected box below relies on these centring the dialog there.
    dialogRect.setAnchors(Vec2(0.5f), Vec2(0.5f));
    dialogRect.setSize({400.0f, 200.0f});

    canvas_->getComponent<UiCanvas>()->setScreenMatchMode(screen.mode);
    ui_.setViewport(screen.window, screen.safeMargins);
    const float s = screen.scale;
    // Safe margins are window pixels and are not multiplied by the scale; sizes and offsets set on
    // a UiRect are.
    const Vec2 safeMin{screen.safeMargins.x, screen.safeMargins.y};
    const Vec2 safeMax = screen.window - Vec2(screen.safeMargins.z, screen.safeMargins.w);
    const Vec2 middle = (safeMin + safeMax) * 0.5f;

    expectBox(ui_.boxOf(panel), safeMin, safeMax);  // no UiRect: it fills its parent
    expectBox(ui_.boxOf(badge), {safeMax.x - 220.0f * s, safeMin.y + 20.0f * s},
              {safeMax.x - 20.0f * s, safeMin.y + 120.0f * s});
    // With the notch the safe area runs from (90, 0) to (2250, 1040), so its middle is (1170,
    // 520). At scale 1.10397 the dialog reaches about 220.8 px to either side and 110.4 px up and
    // down from there.
    expectBox(ui_.boxOf(dialog), middle - Vec2(200.0f, 100.0f) * s, middle + Vec2(200.0f, 100.0f) * s);
}

// The scale comes from the whole window and not from the safe area, which is why Phone and
// PhoneWithNotch share one value. Expand takes the smaller of the two ratios: 800 x 600 gives 800
// / 1920 = 0.417 against 600 / 1080 = 0.556, so 0.417 counts.
INSTANTIATE_TEST_SUITE_P(
    Screens, UiLayoutTest,
    ::testing::Values(Screen{"Reference", {1920, 1080}, {0, 0, 0, 0}, 1.0f},
                      Screen{"Hd", {1280, 720}, {0, 0, 0, 0}, 2.0f / 3.0f},
                      // sqrt(2340 / 1920 * 1080 / 1080): half width, half height
                      Screen{"Phone", {2340, 1080}, {0, 0, 0, 0}, 1.1039701f},
                      Screen{"PhoneWithNotch", {2340, 1080}, {90, 0, 90, 40}, 1.1039701f},
                      // sqrt(1080 / 1920 * 2340 / 1080)
                      Screen{"Portrait", {1080, 2340}, {0, 100, 0, 80}, 1.1039701f},
                      // Expand follows the side that is short of the reference
                      Screen{"PhoneExpand", {2340, 1080}, {0, 0, 0, 0}, 1.0f, ScreenMatchMode::Expand},
                      Screen{"FourByThreeExpand", {800, 600}, {0, 0, 0, 0}, 800.0f / 1920.0f, ScreenMatchMode::Expand},
                      Screen{"PortraitExpand", {1080, 2340}, {0, 0, 0, 0}, 1080.0f / 1920.0f, ScreenMatchMode::Expand}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, WithoutAViewportTheCanvasLaysOutAtItsReferenceResolution) {
    GameObject& half = engine_.createObject("Half", canvas_);
    // The anchors span the right half of the parent, so the box starts at x = 0.5 * 1920 = 960 and
    // has the full height of 1080.
    engine_.addBehaviour<UiRect>(half).setAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    expectBox(ui_.boxOf(half), {960.0f, 0.0f}, {1920.0f, 1080.0f});
}

TEST_F(UiTest, ObjectsOffTheCanvasOrInactiveAreNotLaidOut) {
    GameObject& loose = engine_.createObject("Loose");
    GameObject& hidden = engine_.createObject("Hidden", canvas_);
    GameObject& inside = engine_.createObject("Inside", &hidden);
    // Only the parent is switched off; the child stays active itself and must still lose its box.
    hidden.setActive(false);
    EXPECT_FALSE(ui_.boxOf(loose).has_value());
    EXPECT_FALSE(ui_.boxOf(inside).has_value());
    hidden.setActive(true);
    EXPECT_TRUE(ui_.boxOf(inside).has_value());
}

// An on-screen aim button marked touch-only, with a label, beside an ordinary menu button.
TEST_F(UiTest, TouchOnlyWidgetsAreLeftOutWhileTouchIsNotTheInputInUse) {
    UiButton& aim = button("Aim", {100, 100}, {200, 200});
    engine_.addBehaviour<UiTouchOnly>(aim.gameObject());
    GameObject& label = placed("Label", {0, 0}, {50, 50}, &aim.gameObject());
    UiButton& menu = button("Menu", {600, 100}, {200, 200});
    const Vec2 onAim{200, 200};
    EXPECT_TRUE(ui_.boxOf(aim.gameObject())) << "until told, touch counts as in use";

    ui_.setTouchInUse(false);
    EXPECT_FALSE(ui_.boxOf(aim.gameObject()));
    // The label carries no UiTouchOnly of its own, so it has to go with its parent.
    EXPECT_FALSE(ui_.boxOf(label));
    EXPECT_FALSE(ui_.hitsWidget(onAim));
    UiDrawList list;
    ui_.build(list);
    // The label has no image and adds no quad in either state; the count depends on the two
    // buttons' images alone.
    EXPECT_EQ(list.quads.size(), 1u) << "only the menu button is drawn";
    // Nothing has the focus yet, so this step picks the top-left widget. Aim would win if it were
    // still counted, as it lies left of Menu at the same height.
    ui_.navigate(UiNavigation::Down);
    EXPECT_EQ(ui_.focused(), &menu) << "the focus does not land on a hidden widget";

    ui_.setTouchInUse(true);
    EXPECT_TRUE(ui_.pressAt(onAim));
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"Aim\")"}));
}

}  // namespace
}  // namespace sl::test
