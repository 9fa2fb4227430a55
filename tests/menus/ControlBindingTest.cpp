// The controls panel of the menu's settings: each row rebinds one action to the next control the
// player presses and keeps it in the profile; headless runs have no devices and change nothing.

#include "menus/ControlBinding.hpp"
#include "platform/input/InputName.hpp"

#include <SDL.h>

#include "flow/SceneIndex.hpp"
#include "menus/MenuManager.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/InputBindings.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/InputTestSupport.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

// Pairs the name of a row on the panel with the entry it rebinds in the input map. The two can
// differ: the Fire row changes Fire1, and the movement rows each change one side of an axis.
struct Row {
    const char* name;
    const char* target;
};

constexpr Row kRows[] = {{"MoveForward", "Vertical.positive"},
                         {"MoveBack", "Vertical.negative"},
                         {"StrafeLeft", "Horizontal.negative"},
                         {"StrafeRight", "Horizontal.positive"},
                         {"Jump", "Jump"},
                         {"Crouch", "Crouch"},
                         {"Fire", "Fire1"},
                         {"Aim", "Aim"},
                         {"Sprint", "Sprint"},
                         {"Reload", "Reload"},
                         {"Melee", "Melee"},
                         {"Pause", "Pause"}};

// Runs the menu with a real UiSystem, and with an InputSystem just in the tests that call
// withDevices. Those call it before openControls, so the panel finds the devices when it opens.
class ControlsPanelTest : public test::GameSceneTest {
protected:
    ControlsPanelTest() : ui_(engine_) { engine_.provide<UiSystem>(&ui_); }
    // The engine belongs to the base class and outlives the members here, so it must let go of
    // both pointers before ui_ and devices_ are destroyed.
    ~ControlsPanelTest() override {
        engine_.provide<InputSystem>(nullptr);
        engine_.provide<UiSystem>(nullptr);
    }

    /// A windowed run: the devices are there, as the program provides them.
    void withDevices() {
        devices_.emplace(test::shippedInputMap());
        engine_.provide(&*devices_);
    }
    void openControls() {
        test::setReturningPlayer(prefs_);
        load(kMenuScene);
        the<MenuManager>().EnablePanel(test::kControlsPanel);
    }
    /// One frame of the windowed loop: the devices' events first, then the engine.
    void frame(const std::vector<SDL_Event>& events = {}) {
        // The order matters: events change the devices, beginFrame passes their state to the
        // engine's input, and step lets the scene read it. With the step first, a press would
        // arrive one frame late.
        for (const SDL_Event& e : events)
            devices_->handleEvent(e);
        devices_->beginFrame(engine_.input(), kDt);
        engine_.step(kDt);
    }
    // Presses the middle of the object's box on screen instead of calling its handler, so a hidden
    // or covered control fails. An ASSERT here leaves just this helper; the calling test goes on.
    void tap(const std::string& path) {
        const auto box = ui_.boxOf(object(path));
        ASSERT_TRUE(box) << path << " is not on screen";
        ASSERT_TRUE(ui_.pressAt(box->center())) << path << " took no press";
    }
    std::string label(const std::string& row) {
        return object("Canvas/Controls/" + row + "/Label").getComponent<UiText>()->text();
    }

    UiSystem ui_;
    // Empty in a headless run; frame() needs it filled.
    std::optional<InputSystem> devices_;
};

TEST_F(ControlsPanelTest, SettingsOpenThePanelAndBackReturnsToThem) {
    test::setReturningPlayer(prefs_);
    load(kMenuScene);
    EXPECT_FALSE(active("Canvas/Controls"));
    the<MenuManager>().EnablePanel(test::kSettingsPanel);
    tap("Canvas/Settings/Controls");
    EXPECT_TRUE(active("Canvas/Controls"));
    EXPECT_FALSE(active("Canvas/Settings"));
    tap("Canvas/Controls/Back");
    EXPECT_TRUE(active("Canvas/Settings"));
    EXPECT_FALSE(active("Canvas/Controls"));
}

TEST_F(ControlsPanelTest, TheSceneLabelsNameTheShippedBindings) {
    // Headless runs show the scene's texts, so those must be what the shipped map binds.
    openControls();
    InputMap shipped = test::shippedInputMap();
    for (const Row& row : kRows) {
        // Stops before the dereference below if the map has no such target.
        ASSERT_TRUE(shipped.bindingList(row.target)) << row.target;
        EXPECT_EQ(label(row.name), displayNameList(*shipped.bindingList(row.target))) << row.name;
    }
}

TEST_F(ControlsPanelTest, ARowShowsTheMapInUse) {
    withDevices();
    // A key replaces the keyboard part of the binding and leaves the pad part, which is why the
    // label still ends in Pad B.
    InputBindings(prefs_).bindControl(devices_->map(), "Crouch", {DeviceInput::Kind::Key, SDL_SCANCODE_LCTRL});
    openControls();
    EXPECT_EQ(label("Crouch"), "Left Ctrl / Pad B");
}

TEST_F(ControlsPanelTest, RebindingTakesTheNextPressStoresItAndShowsIt) {
    withDevices();
    openControls();
    tap("Canvas/Controls/Jump");
    EXPECT_EQ(label("Jump"), "Press a key...");
    // A frame without events must not end the wait.
    frame();
    EXPECT_EQ(label("Jump"), "Press a key...") << "it waits for a press";

    frame({test::keyEvent(SDL_SCANCODE_J, true)});
    EXPECT_EQ(label("Jump"), "J / Pad A");
    // The whole list is stored, with the untouched pad button beside the new key.
    EXPECT_EQ(prefs_.getString(InputBindings::prefKey("Jump")), "key:J,pad:a");
    EXPECT_FALSE(engine_.input().getButton(inputs::Jump)) << "the captured press does not jump";

    // The key is still held from the capture, so it has to be released and pressed again to count
    // as a jump.
    frame({test::keyEvent(SDL_SCANCODE_J, false)});
    frame({test::keyEvent(SDL_SCANCODE_J, true)});
    EXPECT_TRUE(engine_.input().getButton(inputs::Jump)) << "the new key plays at once";

    // The next start lays the stored binding over the designer's map.
    InputMap nextStart = test::shippedInputMap();
    InputBindings(prefs_).applyStored(nextStart);
    EXPECT_EQ(formatDeviceInputList(*nextStart.bindingList("Jump")), "key:J,pad:a");
}

TEST_F(ControlsPanelTest, EscapeGivesUpAndStaysOnThePanel) {
    withDevices();
    openControls();
    tap("Canvas/Controls/Fire");
    frame({test::keyEvent(SDL_SCANCODE_ESCAPE, true)});
    // The release is played too, so that neither half of the key stroke can take the menu back.
    frame({test::keyEvent(SDL_SCANCODE_ESCAPE, false)});
    EXPECT_EQ(label("Fire"), "Left mouse / Pad RT");
    // The profile key follows the target, Fire1, and not the row's name.
    EXPECT_FALSE(prefs_.hasKey(InputBindings::prefKey("Fire1")));
    EXPECT_EQ(the<MenuManager>().lastActivePanelNo, test::kControlsPanel) << "the Escape that cancels does not go back";
}

TEST_F(ControlsPanelTest, LeavingThePanelOrAskingAnotherRowEndsTheWait) {
    withDevices();
    openControls();
    tap("Canvas/Controls/Jump");
    // The second request takes over the wait, and the first row shows its old binding again.
    tap("Canvas/Controls/Reload");
    EXPECT_EQ(label("Jump"), "Space / Pad A");
    EXPECT_EQ(label("Reload"), "Press a key...");
    the<MenuManager>().EnablePanel(test::kSettingsPanel);
    EXPECT_FALSE(devices_->capturing());
    // A key pressed after leaving must not reach the row that was waiting; neither of the two rows
    // may have stored anything.
    frame({test::keyEvent(SDL_SCANCODE_K, true)});
    EXPECT_FALSE(prefs_.hasKey(InputBindings::prefKey("Reload")));
    EXPECT_FALSE(prefs_.hasKey(InputBindings::prefKey("Jump")));
    the<MenuManager>().EnablePanel(test::kControlsPanel);
    EXPECT_EQ(label("Reload"), "R / Pad X");
}

TEST_F(ControlsPanelTest, WithoutDevicesRebindLogsAndChangesNothing) {
    openControls();
    // Opening the menu may write to the profile, so the comparison starts after it; the log is
    // captured from here on for the same reason, and the one line expected is the one from the
    // tap.
    const auto storedBefore = prefs_.entries();
    LogCapture log;
    tap("Canvas/Controls/Jump");
    // Gives a change that arrives late the time to show up.
    frames(2);
    EXPECT_EQ(label("Jump"), "Space / Pad A");
    EXPECT_EQ(prefs_.entries(), storedBefore);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("ControlBinding.Rebind"));
}

}  // namespace
}  // namespace sl
