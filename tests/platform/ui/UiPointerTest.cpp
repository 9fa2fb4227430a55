/*
 * Drives the widgets through pointer events and checks both what the UI claims and what the sink's
 * journal records. A press goes to the topmost widget under it, and the return value tells whether
 * the UI took the event or left it to the game. Down, Move and Up with the same id form one
 * gesture, so a button can judge the release against its press and a slider or scrollbar can go on
 * following a pointer that has left its box. Reading calls() empties the journal, so each
 * comparison covers what happened since the one before.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiScrollbar.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "platform/ui/UiText.hpp"

namespace sl::test {
namespace {

using Kind = PointerEvent::Kind;

// Two buttons on top of each other: B comes later in the scene, so it lies on top.
class UiHitTest : public UiTest {
protected:
    // Members are built in the order they are declared, and that order puts B after A in the
    // scene. Swapping the two lines would put A on top and break the expectations below.
    UiButton& a_ = button("A", {100, 100}, {300, 100});
    UiButton& b_ = button("B", {100, 100}, {300, 100});
    // Both buttons cover (100, 100) to (400, 200), so this point, (250, 150), lies on each of
    // them.
    Vec2 middle_ = centerOf(a_);
};

TEST_F(UiHitTest, TheTopmostWidgetTakesThePressAndInactiveOnesAreSkipped) {
    EXPECT_TRUE(ui_.pressAt(middle_));
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"B\")"}));

    b_.gameObject().setActive(false);
    EXPECT_TRUE(ui_.pressAt(middle_));
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"A\")"}));
}

TEST_F(UiHitTest, ANonInteractableButtonOnTopBlocksButDoesNotClick) {
    b_.setInteractable(false);
    // The disabled button still takes both events, so neither A beneath it nor the game gets them;
    // pressAt reports false because nothing was clicked.
    EXPECT_TRUE(send(Kind::Down, middle_));
    EXPECT_TRUE(send(Kind::Up, middle_));
    EXPECT_FALSE(ui_.pressAt(middle_));
    EXPECT_TRUE(calls().empty());
}

TEST_F(UiHitTest, APanelBackgroundBlocksWhatLiesUnderItUnlessItLetsPointersThrough) {
    // Created after the buttons, so it lies above them, and it covers the whole reference
    // resolution.
    GameObject& panel = placed("Panel", {0, 0}, {1920, 1080});
    UiImage& background = engine_.addBehaviour<UiImage>(panel);
    EXPECT_TRUE(ui_.hitsWidget(middle_));
    // The image is hit but has nothing to click, so the press ends there and does not fall through
    // to B.
    EXPECT_FALSE(ui_.pressAt(middle_));
    EXPECT_TRUE(calls().empty());

    background.setRaycastTarget(false);
    EXPECT_TRUE(ui_.pressAt(middle_));
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"B\")"}));
}

TEST_F(UiHitTest, EmptySpaceBelongsToTheGame) {
    EXPECT_FALSE(ui_.hitsWidget({1500, 900}));
    EXPECT_FALSE(send(Kind::Down, {1500, 900}, 3, true));
    EXPECT_FALSE(send(Kind::Up, {1500, 900}, 3, true));
    EXPECT_TRUE(ui_.hitsWidget(middle_));
}

TEST_F(UiTest, APressOnALabelInsideAButtonClicksTheButton) {
    UiButton& play = button("Play", {100, 100}, {300, 100});
    // Without a UiRect the label fills its parent, so it covers the button's centre, where the
    // press lands.
    GameObject& label = engine_.createObject("Label", &play.gameObject());
    engine_.addBehaviour<UiText>(label).setText("Play");
    EXPECT_TRUE(ui_.pressAt(centerOf(play)));
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"Play\")"}));
}

// A button clicks when the pointer that pressed it goes up over it, whatever happened between.
struct PressPath {
    // Becomes the suffix of the generated test's name, so it has to be unique among the paths.
    const char* name;
    Vec2 down;
    Vec2 moveTo;
    Vec2 up;
    bool clicks;
};

class UiButtonPressTest : public UiTest, public ::testing::WithParamInterface<PressPath> {};

TEST_P(UiButtonPressTest, ClicksOnlyWhenReleasedOverTheButtonItPressed) {
    // Ok covers (100, 100) to (300, 200) and Cancel (400, 100) to (600, 200); (900, 900) is on
    // neither of them.
    button("Ok", {100, 100}, {200, 100});
    button("Cancel", {400, 100}, {200, 100});
    const PressPath& path = GetParam();
    // All three events carry id 7, which ties the release to the press.
    send(Kind::Down, path.down, 7, true);
    send(Kind::Move, path.moveTo, 7, true);
    send(Kind::Up, path.up, 7, true);
    // An empty list also rules out a click on Cancel, which matters when the pointer is released
    // there after pressing Ok.
    EXPECT_EQ(calls(), path.clicks ? Calls{"Sink.TakeText(\"Ok\")"} : Calls{});
}

INSTANTIATE_TEST_SUITE_P(Paths, UiButtonPressTest,
                         ::testing::Values(PressPath{"Tap", {150, 150}, {150, 150}, {150, 150}, true},
                                           PressPath{"SlideWithin", {110, 110}, {290, 190}, {290, 190}, true},
                                           PressPath{"LeaveAndComeBack", {150, 150}, {900, 900}, {160, 150}, true},
                                           PressPath{"ReleasedOnAnother", {150, 150}, {450, 150}, {450, 150}, false},
                                           PressPath{"ReleasedOutside", {150, 150}, {900, 900}, {900, 900}, false},
                                           PressPath{"PressedOutside", {900, 900}, {150, 150}, {150, 150}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, TheButtonShowsHoverPressAndDisabledOnItsImage) {
    UiButton& ok = button("Ok", {100, 100}, {200, 100});
    const UiImage& look = *ok.gameObject().getComponent<UiImage>();
    const Vec2 over = centerOf(ok);
    // The image keeps its default colour, so the tint read here is what the button's state makes
    // of it: white at rest, slightly darker under the pointer, darker still while pressed.
    EXPECT_EQ(look.tint(), Vec4(1.0f));
    send(Kind::Move, over);
    EXPECT_EQ(look.tint(), Vec4(0.96f, 0.96f, 0.96f, 1.0f));
    send(Kind::Down, over);
    EXPECT_EQ(look.tint(), Vec4(0.78f, 0.78f, 0.78f, 1.0f));
    send(Kind::Up, over);
    // After the release the pointer still hovers over the button; it has to move off before the
    // tint returns to white.
    send(Kind::Move, {900, 900});
    EXPECT_EQ(look.tint(), Vec4(1.0f));
    ok.setInteractable(false);
    // Disabled has the same grey as pressed and differs by its half alpha.
    EXPECT_EQ(look.tint(), Vec4(0.78f, 0.78f, 0.78f, 0.5f));
}

TEST_F(UiTest, DraggingASliderSetsItsValueAndReportsEachChange) {
    GameObject& o = placed("Volume", {100, 500}, {1000, 40});
    UiSlider& slider = engine_.addBehaviour<UiSlider>(o);
    slider.setRange(0.0f, 10.0f, false);
    slider.addOnValueChanged(call("TakeFloat"));

    // The bar runs from x = 100 to 1100, so 350 is a quarter of the way along and gives 0.25 * 10
    // = 2.5.
    EXPECT_TRUE(send(Kind::Down, {350, 520}));
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    EXPECT_TRUE(send(Kind::Move, {350, 900}));  // only the pointer's x counts, even off the bar
    // Far past the right end, so the value stops at the top of the range.
    EXPECT_TRUE(send(Kind::Move, {5000, 900}));
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_TRUE(send(Kind::Up, {5000, 900}));
    EXPECT_FALSE(send(Kind::Move, {100, 520 + 300}));  // released: no more dragging
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    // Four events were taken but two values reported: the move at x = 350 and the release left the
    // value as it was.
    EXPECT_EQ(calls(), (Calls{"Sink.TakeFloat(2.5)", "Sink.TakeFloat(10)"}));

    slider.setRange(0.0f, 10.0f, true);
    // 330 of 1000 px would be 3.3; with whole numbers switched on the slider settles on 3.
    send(Kind::Down, {100 + 330, 520});
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

TEST_F(UiTest, AValueEventGivesItsValueOnlyToCallsThatTakeOneAndHaveNoneOfTheirOwn) {
    GameObject& o = placed("Volume", {100, 500}, {1000, 40});
    UiSlider& slider = engine_.addBehaviour<UiSlider>(o);
    slider.setRange(0.0f, 10.0f, false);
    // The three calls cover the cases in turn: an operation that takes nothing, one with its own
    // argument, which must win over the slider's value, and one left open, which receives the 2.5.
    // They run in the order they were added.
    slider.addOnValueChanged(call("Ping"));
    slider.addOnValueChanged(call("TakeText", std::string("own")));
    slider.addOnValueChanged(call("TakeFloat"));
    send(Kind::Down, {350, 520});
    send(Kind::Up, {350, 520});
    EXPECT_EQ(calls(), (Calls{"Sink.Ping()", "Sink.TakeText(\"own\")", "Sink.TakeFloat(2.5)"}));
}

TEST_F(UiTest, AScrollbarReadsOneAtTheTopAndZeroAtTheBottom) {
    GameObject& o = placed("Scroll", {1800, 100}, {40, 800});
    UiScrollbar& bar = engine_.addBehaviour<UiScrollbar>(o);
    // The handle is a quarter of the 800 px bar, 200 px, which leaves it 600 px of travel.
    bar.setSize(0.25f);
    bar.addOnValueChanged(call("TakeFloat"));
    const UiBox box = *ui_.boxOf(o);
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    EXPECT_FLOAT_EQ(bar.handleBox(box).min.y, 100.0f);

    // Take the handle near its top and pull it to the bottom of the bar and beyond.
    send(Kind::Down, {1820, 110});
    // The handle was taken 10 px below its top and keeps that offset. Moving 300 of the 600 px
    // down takes half the range off the value, from 1 to 0.5.
    send(Kind::Move, {1820, 110 + 300});
    EXPECT_FLOAT_EQ(bar.value(), 0.5f);
    send(Kind::Move, {1820, 2000});
    send(Kind::Up, {1820, 2000});
    EXPECT_FLOAT_EQ(bar.value(), 0.0f);
    // At zero the handle rests on the bar's lower end, from 700 to 900, however far the pointer
    // went past it.
    EXPECT_FLOAT_EQ(bar.handleBox(box).max.y, 900.0f);

    // A press on the bar's top brings the handle there.
    send(Kind::Down, {1820, 120});
    send(Kind::Up, {1820, 120});
    // The press at y = 120 was well off the handle, so it moved the handle without any drag.
    EXPECT_FLOAT_EQ(bar.value(), 1.0f);
    // Taking the handle at the start reported nothing, since the value was still 1.
    EXPECT_EQ(calls(), (Calls{"Sink.TakeFloat(0.5)", "Sink.TakeFloat(0)", "Sink.TakeFloat(1)"}));
}

}  // namespace
}  // namespace sl::test
