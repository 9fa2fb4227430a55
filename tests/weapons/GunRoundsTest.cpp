// Magazine and reserve through firing and reloading, the shot sides of the data-driven weapon,
// and when a gun fires by itself.

#include <gtest/gtest.h>

#include "WeaponRig.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "weapons/GunRounds.hpp"

namespace sl {
namespace {

using Kind = test::GunKind;

// Follows a gun's magazine and reserve through firing and reloading, then checks which muzzle each
// controller shot uses and which targets set off auto-shoot. The fixture hides the two kinds of
// gun behind make() and rounds(), so a test can drive either through the same inputs and read its
// counts the same way. make() has to come before drawn(), and the inputs after it. Most results
// are read as rounds left, so a shot shows up as a drop from the authored count.
class GunTest : public test::WeaponRig {
protected:
    /// A gun of `kind` as weapon 0, its magazine and reserve as authored.
    GameObject& make(Kind kind, int currentammo = 20, int clipSize = 20, int ammo = 200) {
        if (kind == Kind::Generic) {
            genericShooter& g = gun<genericShooter>("Gun");
            g.currentammo = currentammo;
            g.clipSize = clipSize;
            g.ammo = ammo;
            return g.gameObject();
        }
        WeaponController& c = controlled("Gun");
        c.weapon->currentammo = currentammo;
        c.weapon->clipSize = clipSize;
        c.weapon->ammo = ammo;
        return c.gameObject();
    }
    // A model without a gun gives -1 for both counts, which matches no expected value and ends the
    // loop in fireDownTo at once.
    Rounds rounds(const GameObject& model) { return roundsOf(model).value_or(Rounds{-1, -1}); }
    /// Holds fire until `loaded` rounds are left (at most `limit` frames), then lets go.
    void fireDownTo(const GameObject& model, int loaded, int limit = 400) {
        input().setAxis(inputs::Fire1, 1.0f);
        // The count is read between frames, so firing ends on the first frame that reaches the
        // target: from 20 down to 5 is 15 shots. Running into `limit` is not reported here; the
        // caller's own count checks have to show it.
        for (int i = 0; i < limit && rounds(model).loaded > loaded; ++i)
            frames(1);
        input().setAxis(inputs::Fire1, 0.0f);
    }
    void pressReload() {
        // Held for a single frame, so the gun sees one press and not a held button.
        input().setButton(inputs::Reload, true);
        frames(1);
        input().setButton(inputs::Reload, false);
    }
};

// The first counts are the authored ones, and the last line holds what must remain after the
// reload. `totalammo` is the stored "Totalammo" setting, not the sum of magazine and reserve.
struct ReloadCase {
    const char* label;
    Kind kind;
    int currentammo, clipSize, ammo;
    int fireDownTo;  ///< rounds left when the trigger is let go; 0 reloads by itself
    int shots;       ///< rays that strike the wall on the way
    int loaded, reserve, totalammo;
};

class Reload : public GunTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(Reload, FillsTheMagazineFromTheReserve) {
    const ReloadCase& c = GetParam();
    GameObject& target = wall(10.0f, "Target", "HitBox");
    // Records each hit it takes, so its size gives the number of shots apart from the gun's own
    // count.
    test::RecordingHitBox& box = engine_.addBehaviour<test::RecordingHitBox>(target);
    GameObject& model = make(c.kind, c.currentammo, c.clipSize, c.ammo);
    drawn();

    fireDownTo(model, c.fireDownTo);
    EXPECT_EQ(static_cast<int>(box.taken.size()), c.shots);
    // An empty magazine reloads by itself, so the button is pressed only when rounds are left.
    if (rounds(model).loaded > 0) {
        frames(6);  // the last shot clip ends
        pressReload();
    }
    frames(30);

    EXPECT_EQ(rounds(model).loaded, c.loaded);
    EXPECT_EQ(rounds(model).reserve, c.reserve);
    // The fallback of -1 appears in no row, so a setting that was never stored fails the check.
    EXPECT_EQ(prefs_.getInt("Totalammo", -1), c.totalammo);
}

// Rounds left in the magazine are lost. With 19 loaded and 3 in reserve, the reload leaves 3 and
// 0, fewer than before it. A magazine authored as 30 with a size field of 20 refills to 30 and
// leaves 200 - 30 = 170; there the two kinds differ only in the stored total, 20 against 30.
INSTANTIATE_TEST_SUITE_P(
    MagazineArithmetic, Reload,
    ::testing::Values(ReloadCase{"fresh_magazine_fires_twenty", Kind::Generic, 20, 20, 200, 0, 20, 20, 180, 20},
                      // The five rounds left are not returned to the reserve.
                      ReloadCase{"five_loaded", Kind::Generic, 20, 20, 200, 5, 15, 20, 180, 20},
                      ReloadCase{"three_in_reserve", Kind::Generic, 20, 20, 3, 19, 1, 3, 0, 20},
                      // The authored magazine count is the size; the hand-held gun stored its size field first.
                      ReloadCase{"authored_magazine_of_thirty", Kind::Generic, 30, 20, 200, 29, 1, 30, 170, 20},
                      ReloadCase{"controller_fresh_magazine", Kind::Controller, 20, 20, 200, 0, 20, 20, 180, 20},
                      ReloadCase{"controller_five_loaded", Kind::Controller, 20, 20, 200, 5, 15, 20, 180, 20},
                      ReloadCase{"controller_three_in_reserve", Kind::Controller, 20, 20, 3, 19, 1, 3, 0, 20},
                      ReloadCase{"controller_authored_magazine_of_thirty", Kind::Controller, 30, 20, 200, 29, 1, 30,
                                 170, 30}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(GunTest, RoundsAreReadFromWhicheverGunTheModelCarries) {
    // All four counts differ, so reading the wrong gun or swapping magazine and reserve would
    // show.
    GameObject& handHeld = make(Kind::Generic, 12, 20, 40);
    WeaponController& controller = controlled("Twin");
    controller.weapon->currentammo = 7;
    controller.weapon->ammo = 9;
    GameObject& hands = part("Hands", camera_);

    EXPECT_EQ(rounds(handHeld).loaded, 12);
    EXPECT_EQ(rounds(handHeld).reserve, 40);
    EXPECT_EQ(rounds(controller.gameObject()).loaded, 7);
    EXPECT_EQ(rounds(controller.gameObject()).reserve, 9);
    // Asks roundsOf directly, because the rounds() helper would turn the missing value into -1.
    EXPECT_FALSE(roundsOf(hands).has_value());
}

TEST_F(GunTest, TheControllersShotsAlternateBetweenItsTwoMuzzles) {
    WeaponController& twin = controlled("Twin");
    wall(10.0f);
    drawn();
    const GameObject* left = engine_.find("Player/MainCamera/Twin/MuzzleL");
    const GameObject* right = engine_.find("Player/MainCamera/Twin/MuzzleR");

    std::vector<std::string> sides;
    for (int shot = 0; shot < 4; ++shot) {
        // Fires by direct call instead of the trigger, so each pass of the loop asks for one shot.
        twin.Fire();
        const GameObject* from = firer_->currentmuzzle.get();
        // A shot that set no muzzle then shows up as a wrong entry in the list instead of a null
        // access.
        sides.push_back(from ? from->name() : "none");
        EXPECT_EQ(left->activeSelf(), from == left) << "only the side that fired flashes";
        EXPECT_EQ(right->activeSelf(), from == right);
        // Gives the flash time to end, so that the next pass sees only its own.
        frames(6);
    }
    EXPECT_EQ(sides, (std::vector<std::string>{"MuzzleL", "MuzzleR", "MuzzleL", "MuzzleR"}));
    EXPECT_FALSE(left->activeSelf() || right->activeSelf()) << "each flash lasts 0.05 s";
}

// The target's tag and layer, the stored setting and the sprint button go in; `fires` is the
// expected result.
struct AutoShootCase {
    const char* label;
    Kind kind;
    const char* tag;
    int layer;
    int autoShoot;  ///< the stored setting; -1 leaves it absent
    bool running;
    bool fires;
    const char* agent = nullptr;  ///< the tag of the agent the target is a part of, if any
};

class AutoShoot : public GunTest, public ::testing::WithParamInterface<AutoShootCase> {};

TEST_P(AutoShoot, FiresOnlyAtAHitBoxInFrontWhileTheSettingIsOn) {
    const AutoShootCase& c = GetParam();
    if (c.autoShoot >= 0) prefs_.setInt("AutoShoot", c.autoShoot);
    wall(10.0f, "Target", c.tag, c.layer);
    if (c.agent) {
        GameObject& agent = engine_.createObject("Agent");
        agent.setTag(c.agent);
        // The Enemy or Ally tag sits on the agent, not on the target that is hit; the hit box's
        // `health` is what links the two.
        engine_.addBehaviour<AgentHitBox>(*engine_.find("Target")).health = &engine_.addBehaviour<AgentHealth>(agent);
    }
    GameObject& model = make(c.kind);
    drawn();

    // The fire axis is never set in this test, so a missing round can only come from auto-shoot.
    input().setButton(inputs::Sprint, c.running);
    frames(20);

    // The run is kept short because a magazine emptied and refilled would read 20 again.
    EXPECT_EQ(rounds(model).loaded < 20, c.fires);
}

// The hand-held gun goes by the tag and fires at a HitBox on layer 0 or 14. The controller needs
// both the tag and layer 14: a HitBox on layer 0 or flesh on layer 14 leaves it still. A stored 2
// counts as off, as 0 does.
INSTANTIATE_TEST_SUITE_P(
    TargetsAndSettings, AutoShoot,
    ::testing::Values(AutoShootCase{"hit_box", Kind::Generic, "HitBox", 0, 1, false, true},
                      AutoShootCase{"setting_off", Kind::Generic, "HitBox", 0, 0, false, false},
                      AutoShootCase{"setting_absent", Kind::Generic, "HitBox", 0, -1, false, false},
                      AutoShootCase{"not_a_hit_box", Kind::Generic, "Untagged", 14, 1, false, false},
                      // The run pose stops the trigger, not auto-shoot.
                      AutoShootCase{"while_running", Kind::Generic, "HitBox", 0, 1, true, true},
                      AutoShootCase{"controller_hit_box_layer", Kind::Controller, "HitBox", 14, 1, false, true},
                      AutoShootCase{"controller_other_layer", Kind::Controller, "HitBox", 0, 1, false, false},
                      AutoShootCase{"controller_setting_off", Kind::Controller, "HitBox", 14, 2, false, false},
                      AutoShootCase{"controller_not_a_hit_box", Kind::Controller, "flesh", 14, 1, false, false},
                      AutoShootCase{"enemy", Kind::Generic, "HitBox", 14, 1, false, true, "Enemy"},
                      AutoShootCase{"ally", Kind::Generic, "HitBox", 14, 1, false, false, "Ally"},
                      AutoShootCase{"controller_enemy", Kind::Controller, "HitBox", 14, 1, false, true, "Enemy"},
                      AutoShootCase{"controller_ally", Kind::Controller, "HitBox", 14, 1, false, false, "Ally"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
