/*
 * Plays levels of the gameplay scene through to their result and checks what reaches the profile,
 * the panels, the clock and the sounds. A test first writes the profile, then loads the scene,
 * then calls the manager and steps the engine, because the result panel comes two seconds after
 * the level ends. Money is checked both in the profile and in the panel's texts, since the two can
 * differ.
 */
#include "flow/GameManager.hpp"

#include <optional>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

class GameManagerTest : public test::GameSceneTest {
protected:
    // The profile has to be written before the load: the scene takes the level from it when it
    // starts.
    void startLevel(int level, int unlocked = 0) {
        profile::set(prefs_, profile::Level, level);
        profile::set(prefs_, profile::Unlock, unlocked);
        load(kGameplayScene);
    }
    // Looked up anew on each call, so it also finds the manager of the new scene after a reload.
    GameManager& manager() { return the<GameManager>(); }
    // One BodyShotEvent counts as one kill, and the tests below expect 5 cash for it.
    void kill(int n) {
        for (int i = 0; i < n; ++i)
            engine_.call(the<InGameProperties>(), "BodyShotEvent");
    }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    // Counts the one-shot sounds started on the HUD's sound source; it can be read while that
    // object is inactive.
    int resultSounds() { return object("Audio/Sound").getComponent<AudioSource>()->oneShotCount(); }
};

// The stored progress before a level is completed and what the profile must hold afterwards.
struct ProgressCase {
    int level;
    int unlockBefore;
    int unlockAfter;
    std::optional<int> selectedLevel;  // absent: not written
};

class LevelProgress : public GameManagerTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LevelProgress, CompletingALevelRaisesUnlockByOneAndRecordsTheSelection) {
    const ProgressCase c = GetParam();
    LogCapture log;
    startLevel(c.level, c.unlockBefore);
    manager().GameComplete();
    EXPECT_EQ(profile::get(prefs_, profile::Unlock), c.unlockAfter);
    // The key itself is checked, because a plain read would return a default and hide that nothing
    // was written.
    EXPECT_EQ(prefs_.hasKey("SelectedLevel"), c.selectedLevel.has_value());
    if (c.selectedLevel) {
        EXPECT_EQ(profile::get(prefs_, profile::SelectedLevel), *c.selectedLevel);
        EXPECT_TRUE(log.contains("Selected Level " + std::to_string(*c.selectedLevel)));
    }
}

// Unlock rises by one when the level played is above it: 9 with 4 unlocked gives 5, not 9, while 3
// with 4 unlocked stays at 4. The selection recorded is the new unlock value, even on a replay.
// With 20 or more unlocked after level 20 no selection is written, and a stored 25 is not lowered.
INSTANTIATE_TEST_SUITE_P(Cases, LevelProgress,
                         ::testing::Values(ProgressCase{5, 4, 5, 5},  // the next level in order
                                           ProgressCase{3, 4, 4, 4},  // replaying an old level
                                           ProgressCase{9, 4, 5, 5},  // skipping ahead: still one step
                                           ProgressCase{1, 0, 1, 1},  // the first level ever
                                           ProgressCase{20, 19, 20, std::nullopt},
                                           ProgressCase{20, 25, 25, std::nullopt}));

TEST_F(GameManagerTest, CompletePanelStandsTwoSecondsLaterWithTheGameFrozen) {
    startLevel(5, 4);
    manager().GameComplete();
    EXPECT_TRUE(active("Effects/Win"));
    // A hundred frames make up the two seconds, so stopping at 99 pins the change to the exact
    // frame.
    frames(99);
    EXPECT_FALSE(active("HUD/CompletePanel"));
    EXPECT_EQ(engine_.time().timeScale, 1.0f);
    frames(1);
    EXPECT_TRUE(active("HUD/CompletePanel"));
    EXPECT_FALSE(active("HUD/PlayPanel"));
    EXPECT_FALSE(active("Effects/Win"));
    EXPECT_EQ(engine_.time().timeScale, 0.0f);
}

TEST_F(GameManagerTest, CompletionPaysTheLevelRewardAndTheKillCash) {
    startLevel(1);  // level 1 pays 100 in the gameplay scene's table
    kill(4);
    manager().GameComplete();
    // 100 for the level plus 4 kills at 5 each gives 120; the double offer is twice the kill cash
    // of 20, so 40.
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 120);
    EXPECT_EQ(text("HUD/CompletePanel/TotalReward"), "120");
    EXPECT_EQ(text("HUD/CompletePanel/DoubleCash"), "40");
    // A rewarded video on the panel pays the kill cash twice more.
    the<InGameProperties>().GetDoubleReward();
    // 120 plus the 40 of the offer is 160; the total on the panel now shows just the extra
    // payment.
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 160);
    EXPECT_EQ(text("HUD/CompletePanel/TotalReward"), "40");
}

TEST_F(GameManagerTest, FailurePaysTheKillCashAtThePanelOnceHoweverOftenItIsShown) {
    startLevel(2);
    kill(3);
    manager().GameFail();
    EXPECT_TRUE(active("Effects/Defeat"));
    // Nothing is paid at the moment of failure; the 3 kills bring their 15 when the panel appears.
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 0);
    seconds(2.0);
    EXPECT_TRUE(active("HUD/FailPanel"));
    EXPECT_FALSE(active("Effects/Defeat"));
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 15);
    // The panel step is repeated by hand to show that a second or third run adds no further cash.
    manager().FailStack();
    manager().FailStack();
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 15);
    // The text is 150 more than the 15 kill cash, yet the profile received just the 15.
    EXPECT_EQ(text("HUD/CompletePanel/TotalReward"), "165");  // the texts still refresh
}

class PopupAtTheEnd : public GameManagerTest, public ::testing::WithParamInterface<int> {};

// The values on both sides of 2 show that the counter is compared for equality and is not a
// threshold: 3 shows no popup.
TEST_P(PopupAtTheEnd, ShowsOnlyWhenTheCounterIsTwo) {
    profile::set(prefs_, profile::InPopupShow, GetParam());
    startLevel(1);
    EXPECT_FALSE(active("HUD/InAppPopup"));
    manager().GameComplete();
    seconds(2.0);
    EXPECT_TRUE(active("HUD/CompletePanel"));
    EXPECT_EQ(active("HUD/InAppPopup"), GetParam() == 2);
}

INSTANTIATE_TEST_SUITE_P(Counter, PopupAtTheEnd, ::testing::Values(0, 1, 2, 3));

// One second runs before the pause and one after it. The five seconds in between must not count,
// or the panel would already stand when they end.
TEST_F(GameManagerTest, PauseDuringTheResultSequenceFreezesItUntilResume) {
    startLevel(3);
    manager().GameComplete();
    seconds(1.0);
    manager().Pause();
    EXPECT_TRUE(active("HUD/PausePanel"));
    seconds(5.0);
    EXPECT_FALSE(active("HUD/CompletePanel"));
    manager().Resume();
    EXPECT_TRUE(active("HUD/PlayPanel"));
    seconds(1.0);
    EXPECT_TRUE(active("HUD/CompletePanel"));
    EXPECT_EQ(engine_.time().timeScale, 0.0f);
}

TEST_F(GameManagerTest, LastLevelHidesTheNextControl) {
    startLevel(15);
    EXPECT_FALSE(object("HUD/CompletePanel/Next").activeSelf());
}

TEST_F(GameManagerTest, OtherLevelsKeepTheNextControl) {
    startLevel(14);
    EXPECT_TRUE(object("HUD/CompletePanel/Next").activeSelf());
    EXPECT_EQ(text("HUD/PlayPanel/LevelNumber"), "14");
}

TEST_F(GameManagerTest, MusicOnAndSoundOffPlaysMusicAndNoHudSound) {
    // The volumes act as switches when the scene starts: above zero the audio object is active, at
    // zero it is not.
    profile::set(prefs_, profile::musicvolume, 1.0f);
    profile::set(prefs_, profile::sfxvolume, 0.0f);
    startLevel(1);
    EXPECT_TRUE(active("Audio/Music"));
    EXPECT_TRUE(object("Audio/Music").getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(active("Audio/Sound"));
    manager().Pause();
    manager().Resume();
    EXPECT_EQ(resultSounds(), 0);
}

TEST_F(GameManagerTest, AbsentSoundSettingsStartBothOff) {
    startLevel(1);
    EXPECT_FALSE(active("Audio/Music"));
    EXPECT_FALSE(active("Audio/Sound"));
}

TEST_F(GameManagerTest, OneDeathGivesOneResultSoundAndOneFailedSequence) {
    // Without this the sound object would start inactive, as absent settings mean off.
    profile::set(prefs_, profile::sfxvolume, 1.0f);
    startLevel(1);
    manager().GameFail();
    EXPECT_EQ(resultSounds(), 1);
    // A second failed sequence would show up here as another routine on the manager.
    EXPECT_EQ(engine_.scheduler().routineCount(manager()), 1);
}

TEST_F(GameManagerTest, StartAppliesTheStoredSensitivityAndRestartsTheClock) {
    profile::set(prefs_, profile::Senstivity, 3.5f);
    // Stands for a clock left frozen by a pause or a result panel; the level must set it running
    // again.
    engine_.setTimeScale(0.0f);
    startLevel(1);
    EXPECT_FLOAT_EQ(object("HUD/PausePanel/Sensitivity").getComponent<UiSlider>()->value(), 3.5f);
    EXPECT_EQ(engine_.time().timeScale, 1.0f);
    EXPECT_TRUE(active("Environment"));
    EXPECT_FALSE(active("HUD/LoadingPanel"));
}

TEST_F(GameManagerTest, NextStoresTheFollowingLevelAndReloadsTheGameplayScene) {
    startLevel(4);
    manager().Next();
    EXPECT_TRUE(active("HUD/LoadingPanel"));
    frames(2);
    EXPECT_EQ(engine_.activeScene().buildIndex, kGameplayScene);
    // The build index is the same before and after the reload, so the level number is what proves
    // that a new scene read the stored value.
    EXPECT_EQ(manager().currentLevel, 5);
}

TEST_F(GameManagerTest, HomeMarksTheLevelsPanelAndLoadsTheMenu) {
    startLevel(4);
    manager().Home();
    frames(1);
    EXPECT_EQ(engine_.activeScene().buildIndex, kMenuScene);
    // The mark is a text in the profile because the manager goes away with its scene.
    EXPECT_EQ(profile::get(prefs_, profile::LevelsPanel), "Open");
}

TEST_F(GameManagerTest, RestartReloadsTheSameScene) {
    startLevel(4);
    manager().GameComplete();
    // Lets the panel come up and freeze the clock, so the running clock and the play panel below
    // can come only from the reloaded scene.
    seconds(2.0);
    manager().Restart();
    frames(2);
    EXPECT_EQ(engine_.activeScene().name, "gameplay");
    EXPECT_TRUE(active("HUD/PlayPanel"));
    EXPECT_EQ(engine_.time().timeScale, 1.0f);
}

TEST_F(GameManagerTest, ALevelMissingFromTheRewardTablePaysNoRewardAndSaysSo) {
    LogCapture log;
    startLevel(0);  // a fresh profile names no level
    manager().GameComplete();
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 0);
    EXPECT_TRUE(log.contains("no reward for level 0"));
}

}  // namespace
}  // namespace sl
