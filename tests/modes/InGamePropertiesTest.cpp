// The HUD's level numbers in the real gameplay scene (the practice range): kills and their cash,
// the auto-shoot choice, and the hit-direction indicator.

#include "modes/InGameProperties.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/ui/UiText.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

// Calls the HUD component's own methods in the loaded gameplay scene and checks what they leave
// behind: label texts, which objects are active, the indicator's rotation and the stored profile
// values. A test first stores whatever the level should find in the profile, then calls start(),
// and after that reaches the component through hud(). Labels and profile are checked separately
// because an amount can be on show before it is paid.
class InGamePropertiesTest : public test::GameSceneTest {
protected:
    void start() { load(kGameplayScene); }
    InGameProperties& hud() { return the<InGameProperties>(); }
    std::string text(const std::string& path) { return object(path).getComponent<UiText>()->text(); }
    /// The indicator's turn about the screen's normal, in degrees.
    float indicatorTurn() {
        // Positive is counter-clockwise on the screen, so an attacker to the player's right gives
        // a negative turn.
        return glm::degrees(glm::eulerAngles(object("HUD/PlayPanel/Indicator").localRotation()).z);
    }
};

TEST_F(InGamePropertiesTest, ThreeKillsOneOfThemByTheHeadCountTwoBodyShots) {
    start();
    hud().BodyShotEvent();
    // The flag says how the next kill counts. Clearing it for the middle call makes that one the
    // head shot, and setting it again makes the third a body shot: three kills, two of them body
    // shots.
    hud().isbodyShot = false;
    hud().BodyShotEvent();
    hud().isbodyShot = true;
    hud().BodyShotEvent();
    EXPECT_EQ(text("HUD/PlayPanel/CurrentKill"), "3");
    EXPECT_EQ(text("HUD/CompletePanel/KillCash"), "15");
    EXPECT_EQ(profile::get(prefs_, profile::BodyShot), 2);
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 0);  // paid only at the end
}

TEST_F(InGamePropertiesTest, WithoutKillsTheVideoPaysNothing) {
    start();
    // No kill is reported before these two calls, so both the stored cash and the doubled label
    // must stay at zero.
    hud().Stats();
    hud().GetDoubleReward();
    EXPECT_EQ(profile::get(prefs_, profile::Cash), 0);
    EXPECT_EQ(text("HUD/CompletePanel/DoubleCash"), "0");
}

struct AutoShootCase {
    const char* label;
    std::optional<int> stored;  // absent: the first level ever played
    int storedAfter;
    // One flag settles four objects: both fire buttons and AutoShootOff follow it, AutoShootOn is
    // its opposite.
    bool fireButtonsShown;
};

class AutoShootAtStart : public InGamePropertiesTest, public ::testing::WithParamInterface<AutoShootCase> {};

TEST_P(AutoShootAtStart, RestoresTheChoiceOrSwitchesItOnTheFirstTime) {
    // This has to come before start(), which acts on the stored choice. An absent value is not
    // written at all, since storing 0 would mean a player who had switched it off.
    if (GetParam().stored) profile::set(prefs_, profile::AutoShoot, *GetParam().stored);
    start();
    EXPECT_EQ(profile::get(prefs_, profile::AutoShoot), GetParam().storedAfter);
    EXPECT_EQ(object("HUD/PlayPanel/Fire").activeSelf(), GetParam().fireButtonsShown);
    EXPECT_EQ(object("HUD/PlayPanel/LeftFire").activeSelf(), GetParam().fireButtonsShown);
    EXPECT_EQ(object("HUD/PlayPanel/AutoShootOn").activeSelf(), !GetParam().fireButtonsShown);
    EXPECT_EQ(object("HUD/PlayPanel/AutoShootOff").activeSelf(), GetParam().fireButtonsShown);
}

INSTANTIATE_TEST_SUITE_P(Choices, AutoShootAtStart,
                         ::testing::Values(AutoShootCase{"first_level_ever", std::nullopt, 1, false},
                                           AutoShootCase{"kept_on", 1, 1, false},
                                           AutoShootCase{"kept_off", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct AngleCase {
    const char* label;
    Vec3 attackerOffset;  // from the player, who faces +z
    // Degrees on the ground plane, positive to the right. Height does not count: for the offset
    // (3, 4, 3) the angle is atan2(3, 3) = 45, where the angle in space would be about 59.
    float angle;
};

class HitAngle : public InGamePropertiesTest, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(HitAngle, IsSignedFromThePlayersFacingTowardTheAttacker) {
    start();
    // The identity rotation, w first, so the offsets in the table are also offsets from the
    // player's facing.
    object("Player").setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    const Vec3 incoming = glm::normalize(-GetParam().attackerOffset);  // attacker to player
    EXPECT_NEAR(hud().GetHitAngle(incoming), GetParam().angle, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Attackers, HitAngle,
                         ::testing::Values(AngleCase{"ahead", {0, 0, 5}, 0.0f}, AngleCase{"right", {5, 0, 0}, 90.0f},
                                           AngleCase{"left", {-5, 0, 0}, -90.0f},
                                           AngleCase{"behind", {0, 0, -5}, 180.0f},
                                           AngleCase{"above_and_ahead_right", {3, 4, 3}, 45.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(InGamePropertiesTest, TheIndicatorTurnsTowardTheAttackerAndHidesTwoSecondsAfterTheFirstHit) {
    start();
    GameObject& attacker = engine_.createObject("Attacker");
    object("Player").setRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    attacker.setPosition(object("Player").position() + Vec3(6.0f, 0.0f, 0.0f));
    hud().IndicatorArrow(attacker.ref());
    frames(2);
    EXPECT_TRUE(active("HUD/PlayPanel/Indicator"));
    EXPECT_NEAR(indicatorTurn(), -90.0f, 0.5f);  // clockwise, toward the right
    seconds(1.0);
    // Called one second into the first sequence, it does not prolong the display. If it restarted
    // the two seconds, the indicator would still be showing at the check one second later.
    hud().IndicatorCoroutine();  // a second hit a second later
    seconds(1.0);
    EXPECT_FALSE(active("HUD/PlayPanel/Indicator"));  // the first sequence hid it
    // From the right side to the left, so the expected turn changes sign. The rotation can be read
    // although the object is inactive.
    attacker.setPosition(object("Player").position() - Vec3(6.0f, 0.0f, 0.0f));
    frames(1);
    EXPECT_NEAR(indicatorTurn(), 90.0f, 0.5f);  // it keeps following while hidden
}

}  // namespace
}  // namespace sl
