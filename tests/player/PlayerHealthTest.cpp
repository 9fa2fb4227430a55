/*
 * Deals damage to the player in the loaded scene and checks what follows: hit points, the HUD's
 * bar, text and pain overlay, the hurt voice, the defeat effects and the sound volumes. Hit
 * points, the view kick and the hurt clip change inside Damage itself and are read right after the
 * call, while the HUD is read only once a frame has run.
 */
#include <algorithm>
#include <string>

#include "flow/GameMessages.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRawImage.hpp"
#include "platform/ui/UiText.hpp"
#include "player/PlayerSceneTest.hpp"

namespace sl::test {
namespace {

class PlayerHealthTest : public PlayerSceneTest {
protected:
    AudioSource& source(const std::string& path) { return *object(path).getComponent<AudioSource>(); }
    float healthFill() { return object("Player/PlayerHUD/HealthBar/Fill").getComponent<UiImage>()->fillAmount(); }
    std::string healthText() { return object("Player/PlayerHUD/HealthText").getComponent<UiText>()->text(); }
};

TEST_F(PlayerHealthTest, DamagePastTheRemainingHealthLeavesZeroAndReportsDeathOnce) {
    LogCapture log;
    frames(1);
    player().Damage(400.0f);
    frames(1);
    EXPECT_EQ(player().hitpoints, 600.0f);
    EXPECT_EQ(healthText(), "600");

    player().Damage(5000.0f);
    EXPECT_EQ(player().hitpoints, 0.0f);
    frames(1);
    EXPECT_TRUE(active("Effects/Defeat"));
    // A hit on a player already at zero must neither lower the hit points further nor log a second
    // "PlayerDead".
    player().Damage(10.0f);
    frames(10);
    EXPECT_EQ(player().hitpoints, 0.0f);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "PlayerDead"), 1);
    // One level-failed road: one result sound, then the failed panel.
    EXPECT_EQ(source("Audio/Sound").oneShotCount(), 1);
    seconds(2.0);
    EXPECT_TRUE(active("HUD/FailPanel"));
    EXPECT_EQ(source("Audio/Sound").oneShotCount(), 1);
}

TEST_F(PlayerHealthTest, TheHealthBarIsFullAtAThousandAndEmptiesBelowAHundred) {
    frames(1);
    EXPECT_FLOAT_EQ(healthFill(), 1.0f);
    // Leaves 50 of 1000, which still reads as half a bar: the fill counts the last hundred points,
    // where a share of the maximum would give 0.05.
    player().Damage(950.0f);
    frames(1);
    EXPECT_FLOAT_EQ(healthFill(), 0.5f);
    EXPECT_EQ(healthText(), "50");
}

TEST_F(PlayerHealthTest, AHitFlashesThePainOverlayForTwoSecondsAndKicksTheViewUp) {
    frames(1);
    GameObject& flash = object("Player/PlayerHUD/PainFlash");
    EXPECT_FALSE(flash.activeSelf());
    const float before = pitch().pitch();
    player().Damage(300.0f);
    EXPECT_GT(pitch().pitch(), before);
    frames(1);
    EXPECT_TRUE(flash.activeSelf());
    // Late enough for the alpha to settle, yet inside the two seconds; the further 0.3 below
    // crosses that limit.
    seconds(1.8);
    // The overlay's alpha closes in on 1 - 700 / 1000.
    EXPECT_NEAR(flash.getComponent<UiRawImage>()->fadeAlpha(), 0.3f, 0.01f);
    seconds(0.3);
    EXPECT_FALSE(flash.activeSelf());
}

TEST_F(PlayerHealthTest, AMatchPlayersFewHitPointsFillTheBarAndTintTheFlashByTheirShare) {
    // With a maximum below a hundred the share counts: 15 of 20 fills 0.75 of the bar and leaves
    // the overlay at 1 - 0.75 = 0.25.
    player().hitpoints = player().maxhitpoints = 20.0f;
    frames(1);
    EXPECT_FLOAT_EQ(healthFill(), 1.0f);
    player().Damage(5.0f);
    seconds(1.8);
    EXPECT_FLOAT_EQ(healthFill(), 0.75f);
    EXPECT_NEAR(object("Player/PlayerHUD/PainFlash").getComponent<UiRawImage>()->fadeAlpha(), 0.25f, 0.01f);
}

TEST_F(PlayerHealthTest, HurtSoundsNeverRepeatTheClipJustPlayed) {
    frames(1);
    AudioSource& hurt = source("Player/HurtVoice");
    std::string last;
    for (int i = 0; i < 12; ++i) {
        player().Damage(1.0f);
        ASSERT_TRUE(hurt.clip());
        EXPECT_NE(hurt.clip()->name, last);
        EXPECT_GE(hurt.pitch(), 0.9f);
        EXPECT_LE(hurt.pitch(), 1.0f);
        last = hurt.clip()->name;
        frames(1);
    }
}

TEST_F(PlayerHealthTest, FewerThanTwoHurtClipsPlayWhatThereIs) {
    frames(1);
    AudioSource& hurt = source("Player/HurtVoice");
    // With one clip left, ruling out the clip just played would leave nothing to play, so a repeat
    // is accepted here.
    player().hurtsounds.resize(1);
    const std::string only = player().hurtsounds[0]->name;
    player().Damage(1.0f);
    ASSERT_TRUE(hurt.clip());
    EXPECT_EQ(hurt.clip()->name, only);

    // Without clips the damage must still land: 1000 - 1 - 1 = 998.
    player().hurtsounds.clear();
    player().Damage(1.0f);
    EXPECT_EQ(player().hitpoints, 998.0f);
}

TEST_F(PlayerHealthTest, TheDamageMessageReachesThePlayer) {
    frames(1);
    engine_.sendMessage(player().gameObject(), messages::Damage, 25.0f);
    EXPECT_EQ(player().hitpoints, 975.0f);
}

TEST_F(PlayerHealthTest, SoundsAreAudibleOnlyWhenTheEffectsSettingIsExactlyOne) {
    frames(1);
    EXPECT_EQ(source("Player/Footsteps").volume(), 1.0f);
    // Half volume mutes the sources instead of halving them.
    prefs_.setFloat("sfxvolume", 0.5f);
    player().SoundAvailabilityCheck();
    EXPECT_EQ(source("Player/Footsteps").volume(), 0.0f);
    EXPECT_EQ(source("Player/HurtVoice").volume(), 0.0f);
}

}  // namespace
}  // namespace sl::test
