/*
 * Drives the main menu in its real scene, by taps, keys and direct calls on its manager, and
 * checks which panel shows and what reaches the profile. Preferences are written before the scene
 * loads, because the menu reads its name, unlocks and volumes at its start. Panels are known by
 * number, and the fixture's panel table ties those numbers to scene paths for the whole suite. The
 * name prompt is not one of them: it lies over the numbered panels, so tests that tap the menu
 * first store a player name.
 */
#include "menus/MenuManager.hpp"
#include "platform/input/InputName.hpp"

#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "menus/MenuTestSupport.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/Application.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"

#include <iterator>
#include <vector>

namespace sl {
namespace {

class MenuTest : public test::GameSceneTest {
protected:
    MenuTest() : ui_(engine_) { engine_.provide<UiSystem>(&ui_); }
    // The interface is a member here and is destroyed before the base class's engine, so the
    // engine must stop pointing at it first.
    ~MenuTest() override { engine_.provide<UiSystem>(nullptr); }

    void openMenu() { load(kMenuScene); }
    /// A returning player: the name panel does not cover the menu.
    void openMenuAsReturningPlayer() {
        // Has to be stored before the load, since the menu's start decides whether the prompt is
        // shown.
        prefs_.setString("PlayerName", "Ace");
        openMenu();
    }
    MenuManager& menu() { return the<MenuManager>(); }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    bool interactable(const std::string& path) { return object(path).getComponent<UiButton>()->interactable(); }
    /// A tap at the middle of `path`, as a player would make it.
    void tap(const std::string& path) {
        // Presses at a screen position instead of calling the button, so layout and input handling
        // are tested too. A failed ASSERT leaves just this helper, and the calling test runs on.
        const auto box = ui_.boxOf(object(path));
        ASSERT_TRUE(box) << path << " is not on screen";
        ASSERT_TRUE(ui_.pressAt(box->center())) << path << " took no press";
    }
    // Gives the number of the visible panel, or -1 when none is visible. It goes through the whole
    // table instead of stopping at the first hit, so that two panels shown together are reported
    // as a failure.
    int shownPanel() {
        int shown = -1;
        for (int i = 0; i < kPanelCount; ++i)
            if (active(kPanels[i])) {
                EXPECT_EQ(shown, -1) << "two panels are shown";
                shown = i;
            }
        return shown;
    }

    /// The Escape key or the gamepad's back button, pressed for one frame.
    void pressBack() {
        // The second frame, with the button released, lets the next call count as a new press.
        engine_.input().setButton(inputs::Back, true);
        frames(1);
        engine_.input().setButton(inputs::Back, false);
        frames(1);
    }

    // The position in this table is the number passed to EnablePanel(): 0 is the home panel, 2 the
    // levels, 5 the quit question, 8 the controls. Reordering it would break every number the
    // tests expect.
    static constexpr const char* kPanels[] = {"Canvas/Home",    "Canvas/ModeSelect",   "Canvas/LevelSelect",
                                              "Canvas/Loading", "Canvas/Settings",     "Canvas/QuitConfirm",
                                              "Canvas/Store",   "Canvas/DailyRewards", "Canvas/Controls"};
    static constexpr int kPanelCount = static_cast<int>(std::size(kPanels));
    UiSystem ui_;
    // Marks the daily reward as taken, so that the calendar does not open over the home panel when
    // the menu loads.
    test::ClaimedCalendar calendar_{engine_, prefs_};
};

TEST_F(MenuTest, AFirstStartAsksForANameAndSwitchesMusicAndSoundOn) {
    openMenu();
    EXPECT_TRUE(active("Canvas/NamePanel"));
    // The default of -1 lies outside the expected values, so a volume that was not stored cannot
    // pass for one that was.
    EXPECT_EQ(prefs_.getFloat("musicvolume", -1.0f), 1.0f);
    EXPECT_EQ(prefs_.getFloat("sfxvolume", -1.0f), 1.0f);
    EXPECT_TRUE(active("Audio/Music"));
    EXPECT_TRUE(active("Audio/Sound"));
    EXPECT_TRUE(active("Canvas/Settings/MusicOn") || !active("Canvas/Settings"));
    EXPECT_EQ(text("Canvas/Header/Cash"), "0");
    EXPECT_EQ(shownPanel(), 0);
    EXPECT_EQ(engine_.time().timeScale, 1.0f);
    // Only the first level is open, and that by the scene, not by progress.
    EXPECT_TRUE(interactable("Canvas/LevelSelect/Level1"));
    for (int level = 2; level <= 20; ++level)
        EXPECT_FALSE(interactable("Canvas/LevelSelect/Level" + std::to_string(level))) << level;
}

TEST_F(MenuTest, TheTypedNameIsStoredAndAnEmptyOneAsksAgainNextTime) {
    openMenu();
    // The prompt takes the typing at once, with no tap on the field first, and Enter confirms.
    EXPECT_TRUE(ui_.wantsTextInput());
    ui_.textInput("Vasquez");
    ui_.navigate(UiNavigation::Submit);
    EXPECT_EQ(prefs_.getString("PlayerName", "?"), "Vasquez");
    EXPECT_FALSE(active("Canvas/NamePanel"));
    EXPECT_EQ(text("Canvas/Header/PlayerName"), "Vasquez");
    openMenu();
    EXPECT_FALSE(active("Canvas/NamePanel"));
    EXPECT_EQ(text("Canvas/Header/PlayerName"), "Vasquez");

    // The prompt is hidden at this point and cannot be tapped, so the field is filled and the
    // submit called directly.
    object("Canvas/NamePanel/Field").getComponent<UiInputField>()->setText("");
    menu().SubmitPlayerName();
    // The default "?" tells a missing key apart from a stored name.
    EXPECT_EQ(prefs_.getString("PlayerName", "?"), "");
    openMenu();
    EXPECT_TRUE(active("Canvas/NamePanel"));
    ui_.textInput("Kim");
    tap("Canvas/NamePanel/Submit");
    EXPECT_EQ(prefs_.getString("PlayerName", "?"), "Kim");
    EXPECT_FALSE(active("Canvas/NamePanel"));
}

class UnlockedLevels : public MenuTest, public ::testing::WithParamInterface<int> {};

// With unlock 3, levels 2, 3 and 4 are open, as 4 - 2 = 2 is below 3, and level 5 stays locked.
// Nineteen opens the last one, level 20. Twenty-five is more than there are locked levels and must
// open all of them without harm.
TEST_P(UnlockedLevels, OpenTheButtonsBelowUnlockAndLeaveTheRestAsTheSceneHasThem) {
    const int unlock = GetParam();
    profile::set(prefs_, profile::Unlock, unlock);
    openMenu();
    // Entry i of the locked list is level i + 2: completing level n opens level n + 1.
    for (int level = 2; level <= 20; ++level)
        EXPECT_EQ(interactable("Canvas/LevelSelect/Level" + std::to_string(level)), level - 2 < unlock) << level;
    EXPECT_TRUE(interactable("Canvas/LevelSelect/Level1"));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockedLevels, ::testing::Values(0, 1, 3, 19, 25));

// Two unlocks open levels 2 and 3, so locks remain from level 4 on. The notice names the highest
// open level, which is the one to clear next, and not the level just before the tapped one: taps
// on 7 and on 12 both name level 3.
TEST_F(MenuTest, ALockedLevelShowsItsLockAndATapOnItSaysWhichLevelToClearFirst) {
    profile::set(prefs_, profile::Unlock, 2);
    openMenuAsReturningPlayer();
    menu().EnablePanel(2);
    const auto level = [](int n) { return "Canvas/LevelSelect/Level" + std::to_string(n); };
    const std::string notice = "Canvas/LevelSelect/Notice";
    for (int n = 2; n <= 20; ++n)
        EXPECT_EQ(active(level(n) + "/Lock"), n > 3) << n;
    EXPECT_EQ(text(notice), "");

    tap(level(7));
    EXPECT_EQ(text(notice), "clear level 3 first");
    EXPECT_EQ(shownPanel(), 2) << "a locked level does not start";
    EXPECT_FALSE(prefs_.hasKey("Level"));
    seconds(2.0);
    // At the next check four seconds have passed since the first tap but two since this one. The
    // notice must still stand there and be gone one second later, so a timer left over from the
    // first tap would clear it too early.
    tap(level(12));  // a newer tap gets the whole time again
    seconds(2.0);
    EXPECT_EQ(text(notice), "clear level 3 first");
    seconds(1.0);
    EXPECT_EQ(text(notice), "");

    // Arrow keys and the pad reach a locked level too: Level1, then the open 2 and 3, then 4.
    for (UiNavigation step : {UiNavigation::Down, UiNavigation::Right, UiNavigation::Right, UiNavigation::Right})
        ui_.navigate(step);
    // The focus lands on the lock object of the level, and submitting there gives the same notice
    // as a tap.
    EXPECT_EQ(&ui_.focused()->gameObject(), &object(level(4) + "/Lock"));
    ui_.navigate(UiNavigation::Submit);
    EXPECT_EQ(text(notice), "clear level 3 first");
    // The notice belongs to that visit of the panel.
    menu().EnablePanel(1);
    // No time runs between the notice and this return to the levels, so it is the change of panel
    // that clears the text and not the timer.
    menu().EnablePanel(2);
    EXPECT_EQ(text(notice), "");
}

struct SoundCase {
    float music;
    float sfx;
    bool musicOn;
    bool sfxOn;
};

class StoredSound : public MenuTest, public ::testing::WithParamInterface<SoundCase> {};

// The two settings treat a value in between differently: 0.5 switches music off and sound on. The
// load also writes the outcome back, so 0.5 becomes 0 for music and 1 for sound.
TEST_P(StoredSound, OnlyOneTurnsMusicOnAndOnlyZeroTurnsSoundOff) {
    const SoundCase c = GetParam();
    profile::set(prefs_, profile::musicvolume, c.music);
    profile::set(prefs_, profile::sfxvolume, c.sfx);
    openMenu();
    EXPECT_EQ(active("Audio/Music"), c.musicOn);
    EXPECT_EQ(active("Audio/Sound"), c.sfxOn);
    // The settings panel is closed after the load, so the switches are read by their own flags and
    // not by whether they are visible.
    EXPECT_EQ(object("Canvas/Settings/MusicOn").activeSelf(), c.musicOn);
    EXPECT_EQ(object("Canvas/Settings/MusicOff").activeSelf(), !c.musicOn);
    EXPECT_EQ(object("Canvas/Settings/SoundOn").activeSelf(), c.sfxOn);
    EXPECT_EQ(object("Canvas/Settings/SoundOff").activeSelf(), !c.sfxOn);
    EXPECT_EQ(prefs_.getFloat("musicvolume", -1.0f), c.musicOn ? 1.0f : 0.0f);
    EXPECT_EQ(prefs_.getFloat("sfxvolume", -1.0f), c.sfxOn ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSound,
                         ::testing::Values(SoundCase{1.0f, 1.0f, true, true}, SoundCase{0.0f, 0.0f, false, false},
                                           SoundCase{0.5f, 0.5f, false, true}));

TEST_F(MenuTest, TheSettingsButtonsSwitchMusicAndSoundAndStoreTheChoice) {
    openMenuAsReturningPlayer();
    tap("Canvas/Home/Settings");
    EXPECT_EQ(shownPanel(), 4);
    // The button shown names the current state, so a tap on MusicOn switches the music off and
    // brings up MusicOff in its place.
    tap("Canvas/Settings/MusicOn");
    EXPECT_EQ(prefs_.getFloat("musicvolume", -1.0f), 0.0f);
    EXPECT_FALSE(active("Audio/Music"));
    EXPECT_TRUE(active("Canvas/Settings/MusicOff"));
    tap("Canvas/Settings/MusicOff");
    EXPECT_EQ(prefs_.getFloat("musicvolume", -1.0f), 1.0f);
    EXPECT_TRUE(active("Audio/Music"));
    tap("Canvas/Settings/SoundOn");
    EXPECT_EQ(prefs_.getFloat("sfxvolume", -1.0f), 0.0f);
    EXPECT_FALSE(active("Audio/Sound"));
}

// Starting at 1, entries from the home panel take the counter to 2, then 3, then back to 2, so it
// swaps between 2 and 3 from there on. Coming back from the levels, panel 2, leaves it alone.
TEST_F(MenuTest, ThePopupCounterAlternatesOnEntriesToTheModePanelFromElsewhereThanTheLevels) {
    profile::set(prefs_, profile::InPopupShow, 1);
    openMenu();
    menu().EnablePanel(1);
    EXPECT_EQ(profile::get(prefs_, profile::InPopupShow), 2);
    menu().EnablePanel(0);
    menu().EnablePanel(1);
    EXPECT_EQ(profile::get(prefs_, profile::InPopupShow), 3);
    menu().EnablePanel(0);
    menu().EnablePanel(1);
    EXPECT_EQ(profile::get(prefs_, profile::InPopupShow), 2);
    // Back from the level panel: the counter stands still.
    menu().EnablePanel(2);
    menu().EnablePanel(1);
    EXPECT_EQ(profile::get(prefs_, profile::InPopupShow), 2);
    EXPECT_EQ(shownPanel(), 1);
    EXPECT_EQ(menu().lastActivePanelNo, 1);
}

TEST_F(MenuTest, LoadingShowsTheProgressWithNinetyPercentAsComplete) {
    openMenu();
    struct Case {
        float progress;
        const char* shown;
        float fill;
    };
    // The shown value is the progress divided by 0.9 and held at 1: 0.45 gives 50%, 0.9 gives
    // 100%, and 1.0 would give 111% without the limit.
    for (const Case c :
         {Case{0.0f, "0%", 0.0f}, Case{0.45f, "50%", 0.5f}, Case{0.9f, "100%", 1.0f}, Case{1.0f, "100%", 1.0f}}) {
        menu().showLoadingProgress(c.progress);
        EXPECT_EQ(text("Canvas/Loading/Percent"), c.shown) << c.progress;
        EXPECT_FLOAT_EQ(object("Canvas/Loading/Bar").getComponent<UiImage>()->fillAmount(), c.fill) << c.progress;
    }
}

TEST_F(MenuTest, AModeButtonSetsTheModeStoresItsNameAndOpensTheLevels) {
    openMenuAsReturningPlayer();
    menu().EnablePanel(1);
    tap("Canvas/ModeSelect/Sniper");
    // The choice is kept twice, as a name in the profile and as a value on ApplicationController,
    // and both must agree with the button.
    EXPECT_EQ(prefs_.getString("Mode", "?"), "Sniper");
    EXPECT_EQ(ApplicationController::modeTypes, GameTypes::Sniper);
    EXPECT_EQ(shownPanel(), 2);
}

TEST_F(MenuTest, ALevelButtonWritesTheLevelAndLoadsTheGameplaySceneBehindTheLoadingPanel) {
    openMenuAsReturningPlayer();
    // The capture has to exist before the tap, as the level is logged during it.
    LogCapture log;
    menu().EnablePanel(2);
    tap("Canvas/LevelSelect/Level1");
    EXPECT_EQ(profile::get(prefs_, profile::Level), 1);
    EXPECT_TRUE(log.contains("Level No 1"));
    EXPECT_EQ(shownPanel(), 3);
    // The scene arrives some frames after the tap. The limit of 60 frames turns a load that does
    // not finish into a failed check below instead of an endless loop.
    for (int i = 0; i < 60 && engine_.activeScene().buildIndex != kGameplayScene; ++i)
        frames(1);
    EXPECT_EQ(engine_.activeScene().buildIndex, kGameplayScene);
}

struct BackCase {
    const char* what;
    std::vector<const char*> taps;  ///< from the home panel
    std::vector<int> panelAfterEachBack;
};

// Each row once jumped to the quit question from deep in the menu, left the quit question
// standing, or stayed on the wrong panel.
TEST_F(MenuTest, BackGoesBackOneStepAndOnTheHomePanelAsksWhetherToQuit) {
    // Each list holds the panel shown after each press in turn. From the controls, reached through
    // the settings, the first press returns to 4 and the second to 0. On the home panel a press
    // opens the quit question, 5, and another press there returns to 0.
    const BackCase cases[] = {
        {"home: the quit question, and again: stay", {}, {5, 0}},
        {"the mode panel", {"Canvas/Home/Play"}, {0, 5}},
        {"the level panel, twice", {"Canvas/Home/Play", "Canvas/ModeSelect/Campaign"}, {1, 0}},
        {"the settings", {"Canvas/Home/Settings"}, {0}},
        {"the controls, in the settings", {"Canvas/Home/Settings", "Canvas/Settings/Controls"}, {4, 0}},
        {"the shop", {"Canvas/Home/Shop"}, {0}},
        {"the daily rewards", {"Canvas/Home/DailyRewards"}, {0}},
    };
    openMenuAsReturningPlayer();
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A row may end on the quit question, as the mode panel's does, so each one starts again
        // from the home panel, where its taps begin.
        menu().EnablePanel(0);
        for (const char* path : c.taps)
            tap(path);
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.panelAfterEachBack.size(); ++i) {
            pressBack();
            shown.push_back(shownPanel());
        }
        EXPECT_EQ(shown, c.panelAfterEachBack);
    }
}

TEST_F(MenuTest, StayReturnsToThePanelTheQuitQuestionWasAskedFrom) {
    openMenuAsReturningPlayer();
    menu().EnablePanel(4);
    // Unlike the back key, which leads from the settings to the home panel, this call asks the
    // quit question from whichever panel is open. The second call must not record the question
    // itself as the panel to return to, or No would lead back to 5 instead of 4.
    menu()._Back();
    menu()._Back();  // asked again on the question itself
    EXPECT_EQ(shownPanel(), 5);
    tap("Canvas/QuitConfirm/No");
    EXPECT_EQ(shownPanel(), 4);
    EXPECT_EQ(menu().lastActivePanelNo, 4);
}

TEST_F(MenuTest, BackLeavesTheNamePromptAndTheLoadingPanelAlone) {
    openMenu();
    ASSERT_TRUE(active("Canvas/NamePanel"));
    pressBack();
    EXPECT_EQ(shownPanel(), 0) << "the quit question would open unseen under the prompt";
    EXPECT_TRUE(active("Canvas/NamePanel"));

    menu().EnablePanel(3);
    pressBack();
    EXPECT_EQ(shownPanel(), 3);
}

TEST_F(MenuTest, BackQuitAndCashReachTheirPanelsAndTheProfile) {
    openMenuAsReturningPlayer();
    pressBack();
    EXPECT_EQ(shownPanel(), 5);
    // The quit request is shared by the whole process. It is cleared before the tap so an earlier
    // request cannot satisfy the check, and again afterwards so this one does not reach later
    // tests.
    Application::resetQuit();
    tap("Canvas/QuitConfirm/Yes");
    EXPECT_TRUE(Application::quitRequested());
    Application::resetQuit();

    menu().StoreOpen();
    EXPECT_EQ(shownPanel(), 6);
    menu().StoreClose();
    EXPECT_EQ(shownPanel(), 0);

    profile::set(prefs_, profile::Cash, 70);
    // The reward is added to the stored balance, 70 + 50 = 120, and the header must show the new
    // sum without a reload.
    menu().FreeCashReward(50);
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 120);
    EXPECT_EQ(text("Canvas/Header/Cash"), "120");
}

}  // namespace
}  // namespace sl
