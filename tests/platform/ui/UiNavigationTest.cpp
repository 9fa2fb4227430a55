#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace sl::test {
namespace {

// A menu of four buttons:    Play      Shop
//                            Options   Quit
// with a Far button well off to the right of Shop.
class UiNavigationTest : public UiTest {
protected:
    UiButton& play_ = button("Play", {200, 200}, {300, 100});
    UiButton& shop_ = button("Shop", {700, 200}, {300, 100});
    UiButton& options_ = button("Options", {200, 500}, {300, 100});
    UiButton& quit_ = button("Quit", {700, 520}, {300, 100});
    UiButton& far_ = button("Far", {1500, 800}, {300, 100});

    /// The bounds of the textured quads drawn: the buttons here are plain colour, so only a focus
    /// frame has a texture. Nothing when no frame is drawn.
    std::optional<UiBox> frameBounds() {
        UiDrawList list;
        ui_.build(list);
        std::optional<UiBox> bounds;
        for (const UiQuad& q : list.quads) {
            if (!q.texture) continue;
            frame_ = q.texture;
            EXPECT_EQ(q.color, Vec4(1.0f)) << "the frame is drawn in the default focus colour, white";
            bounds = bounds ? UiBox{glm::min(bounds->min, q.min), glm::max(bounds->max, q.max)} : UiBox{q.min, q.max};
        }
        return bounds;
    }
    const Bitmap* frame_ = nullptr;
};

TEST_F(UiNavigationTest, FocusStartsTopLeftAndMovesToTheNearestButtonInEachDirection) {
    EXPECT_TRUE(ui_.navigate(UiNavigation::Down));
    EXPECT_EQ(ui_.focused(), &play_);
    EXPECT_TRUE(play_.focused());

    const std::vector<std::pair<UiNavigation, UiButton*>> walk{
        {UiNavigation::Right, &shop_}, {UiNavigation::Down, &quit_},    {UiNavigation::Left, &options_},
        {UiNavigation::Up, &play_},    {UiNavigation::Down, &options_}, {UiNavigation::Right, &quit_},
        {UiNavigation::Right, &far_}};
    for (const auto& [step, expected] : walk) {
        EXPECT_TRUE(ui_.navigate(step));
        EXPECT_EQ(ui_.focused(), expected) << "towards " << static_cast<int>(step);
    }
    EXPECT_FALSE(ui_.navigate(UiNavigation::Right));  // nothing further right: the focus stays
    EXPECT_EQ(ui_.focused(), &far_);
    EXPECT_FALSE(quit_.focused());
}

TEST_F(UiNavigationTest, SubmitPressesTheFocusedButtonAndBackIsLeftToTheGame) {
    ui_.navigate(UiNavigation::Right);
    ui_.navigate(UiNavigation::Right);
    EXPECT_TRUE(ui_.navigate(UiNavigation::Submit));
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"Shop\")"}));
    EXPECT_FALSE(ui_.navigate(UiNavigation::Back));
    EXPECT_TRUE(calls().empty());
}

TEST_F(UiNavigationTest, NavigationSkipsButtonsThatCannotBeUsed) {
    shop_.setInteractable(false);
    options_.gameObject().setActive(false);
    ui_.navigate(UiNavigation::Down);
    EXPECT_TRUE(ui_.navigate(UiNavigation::Right));
    EXPECT_EQ(ui_.focused(), &quit_);

    // The focused button's panel closes: the next step starts again from the top left.
    quit_.gameObject().setActive(false);
    EXPECT_TRUE(ui_.navigate(UiNavigation::Submit));
    EXPECT_EQ(ui_.focused(), &play_);
    EXPECT_TRUE(calls().empty());
}

// A slider below Options and Quit: the focus reaches it like a button, and then Left and Right
// are its own, moving its value by its step.
class SliderNavigation : public UiNavigationTest {
protected:
    SliderNavigation() {
        GameObject& o = placed("Volume", {200, 800}, {800, 60});
        slider_ = &engine_.addBehaviour<UiSlider>(o);
        slider_->setRange(0.0f, 10.0f, true);
        slider_->addOnValueChanged(call("TakeFloat"));
    }
    UiSlider* slider_ = nullptr;
};

TEST_F(SliderNavigation, LeftAndRightMoveAFocusedSliderByItsStepAndUpLeavesIt) {
    ui_.navigate(UiNavigation::Down);
    ui_.navigate(UiNavigation::Down);
    EXPECT_TRUE(ui_.navigate(UiNavigation::Down));
    ASSERT_EQ(ui_.focused(), slider_);
    EXPECT_TRUE(ui_.navigate(UiNavigation::Right));
    EXPECT_TRUE(ui_.navigate(UiNavigation::Right));
    EXPECT_FLOAT_EQ(slider_->value(), 2.0f) << "a tenth of the range a step when none is set";
    EXPECT_TRUE(ui_.navigate(UiNavigation::Left));
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    EXPECT_EQ(calls(), (Calls{"Sink.TakeFloat(1)", "Sink.TakeFloat(2)", "Sink.TakeFloat(1)"}));
    EXPECT_EQ(ui_.focused(), slider_) << "the focus stays on the slider";
    for (int i = 0; i < 3; ++i)
        ui_.navigate(UiNavigation::Left);
    EXPECT_FLOAT_EQ(slider_->value(), 0.0f) << "kept in its range";
    EXPECT_TRUE(ui_.navigate(UiNavigation::Up));
    EXPECT_EQ(ui_.focused(), &quit_) << "the nearest button above";
}

TEST_F(SliderNavigation, ASliderDrawsAFrameOnlyWhileFocused) {
    UiDrawList unfocused;
    ui_.build(unfocused);
    ui_.focus(*slider_);
    UiDrawList focused;
    ui_.build(focused);
    EXPECT_EQ(focused.quads.size(), unfocused.quads.size() + 4);
}

TEST_F(UiNavigationTest, TheFocusedButtonAloneIsFramedJustOutsideItsBox) {
    EXPECT_FALSE(frameBounds()) << "no focus yet, no frame";
    ui_.navigate(UiNavigation::Down);
    std::optional<UiBox> frame = frameBounds();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->min, Vec2(192, 192));  // 8 reference pixels clear of Play's edges
    EXPECT_EQ(frame->max, Vec2(508, 308));
    // A frame, not a fill: the button shows through its middle.
    ASSERT_NE(frame_, nullptr);
    const auto alphaAt = [this](int x, int y) {
        return frame_->pixels[static_cast<std::size_t>((y * frame_->width + x) * 4 + 3)];
    };
    EXPECT_EQ(alphaAt(frame_->width / 2, frame_->height / 2), 0);
    EXPECT_EQ(alphaAt(frame_->width / 2, 2), 255);

    ui_.navigate(UiNavigation::Right);
    frame = frameBounds();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->min, Vec2(692, 192));  // it moved to Shop, and Play has none left

    shop_.setInteractable(false);
    EXPECT_FALSE(frameBounds()) << "a button that cannot be used shows no focus";
}

}  // namespace
}  // namespace sl::test
