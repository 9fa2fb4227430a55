// The settings panel of the real menu, worked as a player would: each control shows what the
// profile holds when the panel opens and stores the player's change at once.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/ui/UiSelectable.hpp"
#include "platform/ui/UiSlider.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

// Fixture that owns the UI system and hands it to the engine before any scene loads. Tests put
// their stored values into the profile first, then call openSettings(), then press controls
// through ui_ and read the result from the profile and from the panel's objects.
class SettingsPanel : public test::GameSceneTest {
protected:
    SettingsPanel() : ui_(engine_) { engine_.provide<UiSystem>(&ui_); }
    // The body runs while ui_ is still alive, so the engine has let go of the pointer before the
    // member is destroyed and the base class tears down the rest.
    ~SettingsPanel() override { engine_.provide<UiSystem>(nullptr); }

    // Whatever a test wants the panel to open with must be in prefs_ before this call. One frame
    // runs after the panel is enabled, so tests look at a panel that has had an update.
    void openSettings() {
        test::setReturningPlayer(prefs_);
        load(kMenuScene);
        the<MenuManager>().EnablePanel(test::kSettingsPanel);
        frames(1);
    }
    // `name` must be a child of the panel that carries a UiSlider, since the pointer is
    // dereferenced unchecked.
    const UiSlider& slider(const std::string& name) {
        return *object("Canvas/Settings/" + name).getComponent<UiSlider>();
    }
    // The value text is a sibling of its slider, found by name: "FieldOfView" reads
    // "Canvas/Settings/FieldOfViewValue".
    std::string shown(const std::string& name) {
        return object("Canvas/Settings/" + name + "Value").getComponent<UiText>()->text();
    }
    /// A press at `fraction` of the width of `path`, in the middle of its height.
    void pressAcross(const std::string& path, float fraction) {
        // The box is looked up at each press, so the point follows the current layout. A failed
        // ASSERT leaves only this helper; the calling test carries on. No frame runs after the
        // press, so callers see just what the press itself did.
        const auto box = ui_.boxOf(object(path));
        ASSERT_TRUE(box) << path << " is not on screen";
        ASSERT_TRUE(ui_.pressAt(box->at({fraction, 0.5f}))) << path << " took no press";
    }
    void tap(const std::string& path) { pressAcross(path, 0.5f); }
    UiSelectable* selectable(const std::string& path) { return object(path).getComponent<UiSelectable>(); }

    UiSystem ui_;
};

// The slider's object name and its profile key are held apart because they can differ, as
// "Sensitivity" and Senstivity do.
struct SliderCase {
    const char* slider;
    const profile::RangeKey* key;
    float stored;
    float value;       ///< what the slider shows
    const char* text;  ///< and its value text
};

class SliderOpens : public SettingsPanel, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderOpens, OnTheStoredValueInTheSettingsRange) {
    const SliderCase& c = GetParam();
    // Written straight to the store under the key's name, which lets a case start from a value
    // outside the range. It has to come before the panel opens.
    prefs_.setFloat(std::string(c.key->name), c.stored);
    openSettings();
    EXPECT_FLOAT_EQ(slider(c.slider).minValue(), c.key->min);
    EXPECT_FLOAT_EQ(slider(c.slider).maxValue(), c.key->max);
    EXPECT_FLOAT_EQ(slider(c.slider).value(), c.value);
    EXPECT_EQ(shown(c.slider), c.text);
}

// The cases cover a value in range, one above it (140 comes down to 100), one rounded to a whole
// number (72.6 becomes 73 in the slider itself, not just in its text), two-decimal text, and one
// below the range (0.1 comes up to 0.5). With no name generator the cases are numbered by
// position, so inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, SliderOpens,
                         ::testing::Values(SliderCase{"FieldOfView", &profile::FieldOfView, 80.0f, 80.0f, "80°"},
                                           SliderCase{"FieldOfView", &profile::FieldOfView, 140.0f, 100.0f, "100°"},
                                           SliderCase{"RenderScale", &profile::RenderScale, 72.6f, 73.0f, "73 %"},
                                           SliderCase{"PadSensitivity", &profile::PadSensitivity, 3.5f, 3.5f, "3.50"},
                                           SliderCase{"Sensitivity", &profile::Senstivity, 0.1f, 0.5f, "0.50"}));

// Filling the controls on opening must not count as a change by the player.
TEST_F(SettingsPanel, OpeningItWritesNothingToAFreshProfile) {
    openSettings();
    // These names must match the profile's spelling exactly: a key that nothing uses is absent too
    // and would pass here without testing anything.
    for (const char* key : {"FieldOfView", "RenderScale", "PadSensitivity", "Senstivity", "InvertLook", "Fullscreen",
                            "VSync", "HeadBob", "Analytics", "Difficulty", "Reminders"})
        EXPECT_FALSE(prefs_.hasKey(key)) << key;
    // With no key stored, what is shown from here on are the defaults.
    EXPECT_EQ(shown("FieldOfView"), "65°");
    EXPECT_EQ(shown("RenderScale"), "100 %");
    EXPECT_TRUE(active("Canvas/Settings/VSync/On"));
    EXPECT_TRUE(active("Canvas/Settings/HeadBob/On"));
    EXPECT_TRUE(active("Canvas/Settings/Analytics/On"));
    EXPECT_TRUE(active("Canvas/Settings/InvertLook/Off"));
    EXPECT_TRUE(active("Canvas/Settings/Reminders/On"));
}

// The checks follow each press with no frame between, which is what "at once" means here. Fraction
// 0 is the left end and gives the minimum, 1 the right end and the maximum; halfway along 50 to
// 100 gives 75.
TEST_F(SettingsPanel, DraggingASliderStoresItsValueAtOnce) {
    openSettings();
    pressAcross("Canvas/Settings/FieldOfView", 0.0f);
    // The default is 65, so reading 60 through profile::get can only come from a stored value.
    EXPECT_FLOAT_EQ(profile::get(prefs_, profile::FieldOfView), 60.0f);
    EXPECT_EQ(shown("FieldOfView"), "60°");
    pressAcross("Canvas/Settings/RenderScale", 0.0f);
    // The fallback of -1 lies outside the range, so a missing key cannot pass for a stored one.
    EXPECT_FLOAT_EQ(prefs_.getFloat("RenderScale", -1.0f), 50.0f);
    pressAcross("Canvas/Settings/RenderScale", 0.5f);
    EXPECT_FLOAT_EQ(prefs_.getFloat("RenderScale", -1.0f), 75.0f);
    EXPECT_EQ(shown("RenderScale"), "75 %");
    pressAcross("Canvas/Settings/PadSensitivity", 1.0f);
    EXPECT_FLOAT_EQ(profile::get(prefs_, profile::PadSensitivity), 6.0f);
    EXPECT_FLOAT_EQ(profile::get(prefs_, profile::Senstivity), 2.0f) << "the mouse kept its own";
}

TEST_F(SettingsPanel, ASwitchStoresEachFlipAndShowsTheOtherButton) {
    openSettings();
    // A switch is two buttons named for the state they show, so tapping Off turns it on. The next
    // tap must go to On, the button that is now active.
    tap("Canvas/Settings/InvertLook/Off");
    EXPECT_EQ(prefs_.getInt("InvertLook", -1), 1);
    EXPECT_TRUE(active("Canvas/Settings/InvertLook/On"));
    EXPECT_FALSE(active("Canvas/Settings/InvertLook/Off"));
    tap("Canvas/Settings/InvertLook/On");
    EXPECT_EQ(prefs_.getInt("InvertLook", -1), 0);
    tap("Canvas/Settings/VSync/On");
    EXPECT_EQ(prefs_.getInt("VSync", -1), 0);
    EXPECT_TRUE(active("Canvas/Settings/VSync/Off"));
    tap("Canvas/Settings/Reminders/On");
    EXPECT_EQ(prefs_.getInt("Reminders", -1), 0);
    EXPECT_TRUE(active("Canvas/Settings/Reminders/Off"));
    tap("Canvas/Settings/Analytics/On");
    // Analytics is on by default, so false shows that the tap was stored.
    EXPECT_FALSE(profile::get(prefs_, profile::Analytics));
    EXPECT_TRUE(active("Canvas/Settings/Analytics/Off"));
}

TEST_F(SettingsPanel, ASwitchFollowsTheProfileWhileShown) {
    openSettings();
    EXPECT_TRUE(active("Canvas/Settings/Fullscreen/Off"));
    // The profile changes without any press on the panel, and the panel stays open, so the switch
    // has to pick the change up during the next frame.
    profile::set(prefs_, profile::Fullscreen, true);  // as F11 does from the window
    frames(1);
    EXPECT_TRUE(active("Canvas/Settings/Fullscreen/On"));
    EXPECT_FALSE(active("Canvas/Settings/Fullscreen/Off"));
}

// A keyboard or pad player flips a switch with Enter and keeps the focus on it, to flip it back.
TEST_F(SettingsPanel, FlippingASwitchKeepsTheFocusOnIt) {
    openSettings();
    ui_.focus(*selectable("Canvas/Settings/InvertLook/Off"));
    ui_.navigate(UiNavigation::Submit);
    EXPECT_EQ(prefs_.getInt("InvertLook", -1), 1);
    // The flip hides the button that had the focus, so the focus must pass to its partner. The
    // second Submit is sent without focusing again and stores 0 only if that happened.
    EXPECT_EQ(ui_.focused(), selectable("Canvas/Settings/InvertLook/On"));
    ui_.navigate(UiNavigation::Submit);
    EXPECT_EQ(prefs_.getInt("InvertLook", -1), 0);
    EXPECT_EQ(ui_.focused(), selectable("Canvas/Settings/InvertLook/Off"));
}

// A pad player sets the pad's sensitivity with the pad: Left and Right move the focused slider.
TEST_F(SettingsPanel, ASliderMovesByItsStepWithLeftAndRight) {
    openSettings();
    ui_.focus(*selectable("Canvas/Settings/PadSensitivity"));
    ui_.navigate(UiNavigation::Right);
    EXPECT_FLOAT_EQ(profile::get(prefs_, profile::PadSensitivity), 2.25f);
    EXPECT_EQ(shown("PadSensitivity"), "2.25");
    // From the default 65 one Left reaches 60, the minimum, and the second has nowhere further to
    // go.
    ui_.focus(*selectable("Canvas/Settings/FieldOfView"));
    ui_.navigate(UiNavigation::Left);
    EXPECT_FLOAT_EQ(profile::get(prefs_, profile::FieldOfView), 60.0f);
    ui_.navigate(UiNavigation::Left);
    EXPECT_FLOAT_EQ(profile::get(prefs_, profile::FieldOfView), 60.0f) << "kept at the bottom of its range";
}

// Choices are stored as 0 Easy, 1 Normal and 2 Hard. The label becomes part of the test's name, so
// it must be unique and use only letters, digits and underscores.
struct DifficultyCase {
    const char* label;
    std::optional<std::int32_t> stored;  ///< nothing: a fresh profile
    const char* shown;
    std::int32_t afterTap;  ///< what a tap on the control stores
    const char* shownAfter;
};

class DifficultyOpens : public SettingsPanel, public ::testing::WithParamInterface<DifficultyCase> {};

TEST_P(DifficultyOpens, OnTheStoredChoiceAndATapStoresTheNext) {
    const DifficultyCase& c = GetParam();
    // The fresh case leaves the key unwritten, which is different from storing Normal.
    if (c.stored) prefs_.setInt("Difficulty", *c.stored);
    openSettings();
    // Looks the label up on each call, so the second call reads the text as it stands after the
    // tap.
    const auto text = [this] { return object("Canvas/Settings/Difficulty/Label").getComponent<UiText>()->text(); };
    EXPECT_EQ(text(), c.shown);
    tap("Canvas/Settings/Difficulty");
    EXPECT_EQ(prefs_.getInt("Difficulty", -1), c.afterTap);
    EXPECT_EQ(text(), c.shownAfter);
}

// The next choice follows from the one shown, not from the raw number: 7 reads as Normal, so a tap
// stores 2, while 2 wraps round to 0.
INSTANTIATE_TEST_SUITE_P(Cases, DifficultyOpens,
                         ::testing::Values(DifficultyCase{"fresh", std::nullopt, "Normal", 2, "Hard"},
                                           DifficultyCase{"easy", 0, "Easy", 1, "Normal"},
                                           DifficultyCase{"hard_wraps_to_easy", 2, "Hard", 0, "Easy"},
                                           DifficultyCase{"outside_reads_normal", 7, "Normal", 2, "Hard"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Every label, control and value of the panel lies on its card and clear of the others, with the
// slider's handle (half the track's height past each end) counted in, in a wide, a 16:9 and a
// 4:3 window.
TEST_F(SettingsPanel, ItsRowsLieOnTheCardAndClearOfEachOther) {
    openSettings();
    std::vector<std::string> parts;
    // Only direct children are taken, so a label inside a control counts as part of that control.
    // The card is left out because every part lies on it and would overlap it.
    for (GameObject* child : object("Canvas/Settings").children())
        // Of a pair of switch buttons in one place only the shown one is laid out.
        if (child->activeSelf() && child->name() != "Card" && child->name() != "Title") parts.push_back(child->name());
    for (const Vec2 window : {Vec2(2340, 1080), Vec2(1280, 720), Vec2(800, 600)}) {
        // The viewport must be set before any box is asked for, as the boxes are measured against
        // it.
        ui_.setViewport(window);
        const auto card = ui_.boxOf(object("Canvas/Settings/Card"));
        ASSERT_TRUE(card);
        std::vector<UiBox> boxes;
        for (const std::string& name : parts) {
            const std::string path = "Canvas/Settings/" + name;
            auto box = ui_.boxOf(object(path));
            ASSERT_TRUE(box) << path;
            if (object(path).getComponent<UiSlider>()) {
                // For a track 20 high the handle adds 10 at each end. Only this local copy of the
                // box is widened, not the layout.
                const float handle = box->size().y * 0.5f;
                box->min.x -= handle;
                box->max.x += handle;
            }
            // Two opposite corners are enough, because both boxes are upright rectangles.
            EXPECT_TRUE(card->contains(box->min) && card->contains(box->max))
                << name << " leaves the card at " << window.x << "x" << window.y;
            // One box is added per name, in order, so boxes[i] belongs to parts[i] in the messages
            // below.
            boxes.push_back(*box);
        }
        // Starting b at a + 1 compares each pair once and no box with itself.
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                // Two boxes are apart if on either axis one ends before or where the other begins.
                // Touching edges are allowed: spans 10 to 50 and 50 to 90 count as apart.
                const bool apart = boxes[a].max.x <= boxes[b].min.x || boxes[b].max.x <= boxes[a].min.x ||
                                   boxes[a].max.y <= boxes[b].min.y || boxes[b].max.y <= boxes[a].min.y;
                EXPECT_TRUE(apart) << parts[a] << " overlaps " << parts[b] << " at " << window.x << "x" << window.y;
            }
    }
}

}  // namespace
}  // namespace sl
