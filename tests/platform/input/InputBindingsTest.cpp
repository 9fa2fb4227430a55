// Changed bindings live in the profile and are laid over the designer's map; a stored value that
// does not read is ignored with a warning and left in the store as it was.

#include "platform/input/InputBindings.hpp"

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/input/InputTestSupport.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace sl {
namespace {

// Runs changed bindings through an in-memory preference store and the shipped input map, with no
// window or device. Data goes both ways: rebind and bindControl change a map and write the whole
// list of the target to the store, while applyStored reads the store back into a map. The tests
// compare both ends as text, so one check covers which controls are bound and their order. Each
// test gets its own store, because the fixture is built anew for it.
class InputBindingsTest : public ::testing::Test {
protected:
    // The parse error is not looked at, so the text must be a valid list; callers that take
    // front() also need at least one control in it.
    std::vector<DeviceInput> controls(const char* text) { return parseDeviceInputList(text).inputs; }
    // Dereferences the result of bindingList, so the target must be one the map knows. An axis
    // direction is written with a suffix, as in Horizontal.negative.
    std::string bound(InputMap& map, const char* target) { return formatDeviceInputList(*map.bindingList(target)); }

    MemoryPrefStore prefs_;
    // Built from prefs_, so it must stay declared after it: members are initialised in order of
    // declaration.
    InputBindings bindings_{prefs_};
};

TEST_F(InputBindingsTest, RebindingRoundTripsThroughTheProfile) {
    InputMap changed = test::shippedInputMap();
    ASSERT_TRUE(bindings_.rebind(changed, "Fire1", controls("mouse:left,key:Return")));
    ASSERT_TRUE(bindings_.rebind(changed, "Horizontal.negative", controls("key:Left")));
    EXPECT_EQ(prefs_.getString("input.bind.Fire1"), "mouse:left,key:Return");
    EXPECT_EQ(prefs_.getString("input.bind.Horizontal.negative"), "key:Left");

    // A second, untouched map plays the next program start; the store is all that carries the
    // changes over to it.
    InputMap nextStart = test::shippedInputMap();
    bindings_.applyStored(nextStart);
    EXPECT_EQ(bound(nextStart, "Fire1"), "mouse:left,key:Return");
    EXPECT_EQ(bound(nextStart, "Horizontal.negative"), "key:Left");
    EXPECT_EQ(bound(nextStart, "Horizontal.positive"), "key:D") << "untouched targets keep the defaults";
}

TEST_F(InputBindingsTest, UnknownTargetChangesNothing) {
    InputMap map = test::shippedInputMap();
    EXPECT_FALSE(bindings_.rebind(map, "Teleport", controls("key:T")));
    // The axis exists but the direction does not, so the part after the dot is checked too.
    EXPECT_FALSE(bindings_.rebind(map, "Horizontal.sideways", controls("key:T")));
    EXPECT_TRUE(prefs_.entries().empty());
}

TEST_F(InputBindingsTest, BadStoredValueIsIgnoredWithAWarningAndKept) {
    // One bad name spoils the whole list: pad:a would read on its own, yet Jump keeps its full
    // default instead of being cut down to the pad button.
    prefs_.setString("input.bind.Jump", "key:Nope,pad:a");
    prefs_.setInt("input.bind.Reload", 3);
    InputMap map = test::shippedInputMap();
    // The defaults are read from the map before the store is applied, so the test holds when the
    // shipped bindings change.
    const std::string jumpDefault = bound(map, "Jump");
    const std::string reloadDefault = bound(map, "Reload");
    LogCapture log;
    bindings_.applyStored(map);
    EXPECT_EQ(bound(map, "Jump"), jumpDefault);
    EXPECT_EQ(bound(map, "Reload"), reloadDefault);
    EXPECT_TRUE(log.contains("input.bind.Jump")) << "the player's value is not dropped silently";
    EXPECT_TRUE(log.contains("Nope"));
    EXPECT_TRUE(log.contains("input.bind.Reload"));
    EXPECT_EQ(prefs_.getString("input.bind.Jump"), "key:Nope,pad:a") << "the stored value stays as it was";
    EXPECT_EQ(prefs_.getInt("input.bind.Reload"), 3);
}

TEST_F(InputBindingsTest, EmptyStoredValueUnbinds) {
    prefs_.setString("input.bind.Melee", "");
    InputMap map = test::shippedInputMap();
    bindings_.applyStored(map);
    // Melee stays a known target with no controls left; unbinding empties its list and does not
    // remove it.
    EXPECT_TRUE(map.bindingList("Melee")->empty());
}

struct BindCase {
    const char* target;
    const char* control;
    const char* expected;  ///< the stored value
};

class BoundControl : public InputBindingsTest, public ::testing::WithParamInterface<BindCase> {};

// Keyboard and mouse count as one device and the pad as another. Binding key:F to Fire1 therefore
// drops mouse:left but keeps pad:righttrigger.
TEST_P(BoundControl, ReplacesOnlyTheControlsOfItsOwnDevice) {
    const BindCase c = GetParam();
    InputMap map = test::shippedInputMap();
    ASSERT_TRUE(bindings_.bindControl(map, c.target, controls(c.control).front()));
    EXPECT_EQ(bound(map, c.target), c.expected);
    // The stored value is the full list, including the control that was not touched, so it can
    // replace the default list at the next start.
    EXPECT_EQ(prefs_.getString(InputBindings::prefKey(c.target)), c.expected);
}

// Horizontal.negative starts with key:A alone, so key:Left replaces it, while pad:dpleft finds no
// pad control to replace and is added behind it.
INSTANTIATE_TEST_SUITE_P(Cases, BoundControl,
                         ::testing::Values(BindCase{"Jump", "key:J", "key:J,pad:a"},
                                           BindCase{"Jump", "pad:y", "key:Space,pad:y"},
                                           BindCase{"Fire1", "key:F", "key:F,pad:righttrigger"},
                                           BindCase{"Aim", "pad:leftshoulder", "mouse:right,pad:leftshoulder"},
                                           BindCase{"Horizontal.negative", "key:Left", "key:Left"},
                                           BindCase{"Horizontal.negative", "pad:dpleft", "key:A,pad:dpleft"}));

TEST_F(InputBindingsTest, BindingAControlToAnUnknownTargetChangesNothing) {
    InputMap map = test::shippedInputMap();
    EXPECT_FALSE(bindings_.bindControl(map, "Teleport", controls("key:T").front()));
    EXPECT_TRUE(prefs_.entries().empty());
}

TEST_F(InputBindingsTest, DisplayNamesAreThoseAPlayerReads) {
    EXPECT_EQ(displayNameList(controls("key:Space,pad:a")), "Space / Pad A");
    EXPECT_EQ(displayNameList(controls("mouse:left,pad:righttrigger")), "Left mouse / Pad RT");
    EXPECT_EQ(displayNameList(controls("key:Left Shift,pad:leftstick,mouse:x2")), "Left Shift / Pad LS / Mouse 5");
    EXPECT_EQ(displayNameList(controls("pad:dpup")), "Pad Up");
    EXPECT_EQ(displayNameList({}), "None");
    // Codes SDL has no name for still print, and never as a name that reads back as something else.
    const DeviceInput unknownPad{DeviceInput::Kind::PadButton, 200};
    // Code 200 is printed as a bare number, which the parser then refuses, so it cannot turn into
    // another button.
    EXPECT_EQ(formatDeviceInput(unknownPad), "pad:200");
    EXPECT_FALSE(parseDeviceInput(formatDeviceInput(unknownPad)).ok());
}

}  // namespace
}  // namespace sl
