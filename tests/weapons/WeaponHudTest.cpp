// The HUD around the guns: the rounds of the shown weapon, and the hit marker on hit-box hits.

#include <gtest/gtest.h>

#include "platform/ai/HitBox.hpp"
#include "platform/ui/UiText.hpp"
#include "weapons/AmmoDisplay.hpp"
#include "weapons/HitMarker.hpp"
#include "weapons/WeaponTestSupport.hpp"
#include "weapons/genericShooter.hpp"
#include "weapons/raycastfire.hpp"
#include "weapons/weaponselector.hpp"

namespace sl {
namespace {

/// A hit box that takes whatever it is dealt.
class TestHitBox final : public HitBox {
public:
    static constexpr std::string_view kClassName = "TestHitBox";
    void DamageByPlayer(float damage) override { taken += damage; }
    float taken = 0.0f;
};

class WeaponHudTest : public test::WeaponTest {
protected:
    // The base constructor has already put the game's classes into this registry, so only the
    // test's own hit box is added, before a test body attaches one.
    WeaponHudTest() { registerClass<TestHitBox>(classes_); }
};

struct AmmoCase {
    const char* label;
    int weapon;  ///< 0 a gun, 1 the empty hands
    bool shown;
    const char* text;
};

class AmmoDisplayTest : public WeaponHudTest, public ::testing::WithParamInterface<AmmoCase> {};

TEST_P(AmmoDisplayTest, ShowsLoadedAndReserveOfTheShownGun) {
    prefs_.setInt("Weapon", GetParam().weapon);
    GameObject& player = engine_.createObject("Player");
    // Held inactive until the selector has its weapon list and the display its player and label,
    // so that nothing on the player wakes half set up.
    player.setActive(false);
    weaponselector& selector = engine_.addBehaviour<weaponselector>(player);
    GameObject& gun = engine_.createObject("Gun", &player);
    gun.setActive(false);
    genericShooter& shooter = engine_.addBehaviour<genericShooter>(gun);
    shooter.currentammo = 12;
    shooter.ammo = 180;
    // The position in this list is the number the "Weapon" preference holds: 0 is the gun with 12
    // loaded and 180 in reserve, 1 an object with no shooter on it, for which the label must be
    // hidden.
    selector.Weapons = {gun.ref(), engine_.createObject("EmptyHands", &player).ref()};
    GameObject& hud = engine_.createObject("Ammo");
    AmmoDisplay& display = engine_.addBehaviour<AmmoDisplay>(hud);
    display.player = player.ref();
    display.label = &engine_.addBehaviour<UiText>(engine_.createObject("Text", &hud));
    player.setActive(true);
    seconds(0.3);
    EXPECT_EQ(display.label->gameObject().activeSelf(), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(display.label->text(), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Weapons, AmmoDisplayTest,
                         ::testing::Values(AmmoCase{"gun", 0, true, "12 / 180"}, AmmoCase{"empty_hands", 1, false, ""}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(WeaponHudTest, HitMarkerShowsForItsTimeOnAHitBoxHitOnly) {
    GameObject& eye = engine_.createObject("Eye");
    raycastfire& firer = engine_.addBehaviour<raycastfire>(eye);
    firer.inaccuracy = 0.0f;
    GameObject& wall = box("Wall", {0.0f, 0.0f, 5.0f});
    wall.setTag("Wall");
    GameObject& enemy = box("Enemy", {3.0f, 0.0f, 5.0f});
    enemy.setTag("HitBox");
    engine_.addBehaviour<TestHitBox>(enemy);

    GameObject& hud = engine_.createObject("HitMarker");
    HitMarker& marker = engine_.addBehaviour<HitMarker>(hud);
    marker.firers = {&firer};
    marker.marker = engine_.createObject("Cross", &hud).ref();
    marker.showSeconds = 0.15f;
    frames(1);
    EXPECT_FALSE(marker.marker->activeSelf());

    firer.firebullet();  // at the wall
    frames(1);
    EXPECT_FALSE(marker.marker->activeSelf()) << "a wall is no hit";

    // The yaw is atan2(3, 5), about 31 degrees, towards the enemy's centre. At the boxes' near
    // faces, z = 4.5, the ray is at x = 2.7: inside the enemy's 2.5 to 3.5 and clear of the wall,
    // which ends at 0.5.
    eye.setEulerAngles({0.0f, glm::degrees(std::atan2(3.0f, 5.0f)), 0.0f});
    firer.firebullet();
    frames(1);
    EXPECT_TRUE(marker.marker->activeSelf());
    // Five frames of 0.02 s after the one above make 0.12 s, still within the 0.15 s; the next
    // five reach 0.22 s, past it.
    seconds(0.1);
    EXPECT_TRUE(marker.marker->activeSelf());
    seconds(0.1);
    EXPECT_FALSE(marker.marker->activeSelf());
}

}  // namespace
}  // namespace sl
