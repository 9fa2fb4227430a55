// The poses and fields of view of the guns, and a reload that a switch cuts off.

#include <gtest/gtest.h>

#include "WeaponRig.hpp"
#include "platform/data/PlainReader.hpp"
#include "weapons/GunRounds.hpp"

namespace sl {
namespace {

using Kind = test::GunKind;

// Checks where a gun settles when aimed or running, what becomes of a reload whose gun is put
// away, how the gun makes way for the knife or grenade hand, and whether its sounds obey the
// effects volume. A gun is either a genericShooter or a WeaponController, and the pose, reload and
// sound suites run the same steps on both. Each test builds its guns, calls drawn(), then sets
// inputs and steps frames before it reads the state back. The switching flags live in the rig's
// selector rather than in the gun, so they outlast a change of weapon.
constexpr Vec3 kAimPosition{0.0f, 0.0f, 0.5f};
constexpr Vec3 kRunPosition{0.3f, -0.4f, 0.0f};

// `kind` and `sprint` are the set-up; the last three fields are what the gun must settle at. The
// aim button is held in each row, so it has no field.
struct PoseCase {
    const char* label;
    Kind kind;
    bool sprint;
    Vec3 position;
    bool aiming;
    float weaponFieldOfView;
};

class GunPose : public test::WeaponRig, public ::testing::WithParamInterface<PoseCase> {
protected:
    /// A gun of `kind` with nothing to fire, so only the pose moves it.
    GameObject& emptyGun(Kind kind) {
        if (kind == Kind::Generic) {
            genericShooter& g = gun<genericShooter>("Gun");
            g.aimposition = kAimPosition;
            g.runposition = kRunPosition;
            g.currentammo = 0;
            g.ammo = 0;
            // The lambda refers to the component itself, not to the local name, so it stays usable
            // after this method returns, for as long as the gun exists.
            aiming_ = [&g] { return g.aiming(); };
            return g.gameObject();
        }
        // The controller keeps these values in its weapon record, where the hand-held gun has them
        // as its own fields.
        WeaponController& c = controlled("Gun");
        c.weapon->aimposition = kAimPosition;
        c.weapon->runposition = kRunPosition;
        c.weapon->currentammo = 0;
        c.weapon->ammo = 0;
        aiming_ = [&c] { return c.aiming(); };
        return c.gameObject();
    }
    // Lets the test ask either kind whether it is aiming. It is empty until emptyGun runs, and
    // calling it then would throw std::bad_function_call.
    std::function<bool()> aiming_;
};

TEST_P(GunPose, RunningBeatsAimingAndTheCamerasFollowThePose) {
    const PoseCase& c = GetParam();
    GameObject& model = emptyGun(c.kind);
    drawn();

    // Aim stays held in the running rows too; without that they would not show that running wins
    // over aiming.
    input().setButton(inputs::Fire2, true);
    input().setButton(inputs::Sprint, c.sprint);
    // Long enough for the pose and the camera to come to rest, as the position is then compared to
    // within 1e-4.
    frames(150);

    const Vec3 at = model.localPosition();
    EXPECT_NEAR(glm::length(at - c.position), 0.0f, 1e-4f) << at.x << " " << at.y << " " << at.z;
    EXPECT_EQ(aiming_(), c.aiming);
    EXPECT_NEAR(weaponCamera_->fieldOfView(), c.weaponFieldOfView, 0.25f);
    // Tilted while running, level otherwise.
    const float tilt = glm::degrees(glm::angle(model.localRotation()));
    // glm::angle gives the size of the turn but not its axis, so a tilt of 20 degrees in another
    // direction would pass as well.
    EXPECT_NEAR(tilt, c.sprint ? 20.0f : 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    AimAndRun, GunPose,
    ::testing::Values(PoseCase{"hand_held_aims", Kind::Generic, false, kAimPosition, true, 20.0f},
                      PoseCase{"hand_held_runs", Kind::Generic, true, kRunPosition, false, 32.0f},
                      PoseCase{"controller_aims", Kind::Controller, false, kAimPosition, true, 20.0f},
                      PoseCase{"controller_runs", Kind::Controller, true, kRunPosition, false, 32.0f}),
    [](const auto& info) { return std::string(info.param.label); });

class CutOffReload : public test::WeaponRig, public ::testing::WithParamInterface<Kind> {};

TEST_P(CutOffReload, StartsOverWhenTheGunIsDrawnAgain) {
    // The first gun made is weapon 0 and the second is weapon 1, the indices that selectWeapon
    // takes below.
    GameObject& first =
        GetParam() == Kind::Generic ? gun<genericShooter>("First").gameObject() : controlled("First").gameObject();
    gun<genericShooter>("Second");
    wall(10.0f);
    drawn();
    input().setAxis(inputs::Fire1, 1.0f);
    frames(3);
    input().setAxis(inputs::Fire1, 0.0f);
    frames(6);
    // The counts below rest on exactly one shot having left the magazine, 20 - 1 = 19, so the test
    // stops here if that failed.
    ASSERT_EQ(roundsOf(first)->loaded, 19);

    // Put away before the middle of the reload, where the rounds change.
    input().setButton(inputs::Reload, true);
    frames(1);
    input().setButton(inputs::Reload, false);
    frames(4);
    selector_->selectWeapon(1);
    frames(40);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(roundsOf(first)->loaded, 19) << "the reload stopped where it stood";
    EXPECT_FALSE(selector_->canswitch) << "the cut-off reload kept its flags";

    // No reload button is pressed this time: drawing the gun is enough to start the reload again.
    // The call must also work while canswitch is still false.
    selector_->selectWeapon(0);
    frames(40);
    EXPECT_EQ(roundsOf(first)->loaded, 20);
    // A reload costs a whole magazine, 200 - 20 = 180, although just one round was missing. A
    // cut-off reload that had also taken rounds would leave fewer.
    EXPECT_EQ(roundsOf(first)->reserve, 180);
    EXPECT_TRUE(selector_->canswitch);
    EXPECT_TRUE(body_->canclimb);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, CutOffReload, ::testing::Values(Kind::Generic, Kind::Controller),
                         [](const auto& info) { return info.param == Kind::Generic ? "hand_held" : "controller"; });

struct RetractCase {
    const char* label;
    InputName button;
    const char* message;
};

class Retracted : public test::WeaponRig, public ::testing::WithParamInterface<RetractCase> {
protected:
    // In the order the parts are made: 0 is the knife, 1 is the grenade hand.
    std::vector<test::WeaponMessages*> heard_;
};

TEST_P(Retracted, TheWeaponIsPulledAwayWhileTheStrikeOrThrowPlays) {
    const RetractCase& c = GetParam();
    WeaponController& controller = controlled("Gun");
    controller.weapon->retractPos = {0.0f, -1.0f, 0.0f};
    controller.weapon->speed = 10.0f;
    // The knife and the grenade hand, each with a default clip of 0.3 s.
    for (const char* name : {"Knife", "GrenadeHand"}) {
        GameObject& hand = part(name, camera_);
        // The part starts inactive, so finding it active after the button press shows that the
        // press switched it on.
        hand.setActive(false);
        ClipPlayer& clips = engine_.addBehaviour<ClipPlayer>(hand);
        PlainReader reader("test", classes_, &content_.assets());
        // Sets the clip by field name from text, through the class's own field reader, instead of
        // assigning it directly.
        clips.classInfo().field("defaultClip")->read(clips, "t_strike", reader);
        heard_.push_back(&engine_.addBehaviour<test::WeaponMessages>(hand));
    }
    // These paths must match the names and the parent given to the parts above.
    controller.weapon->meleeweapon.path = "Player/MainCamera/Knife";
    controller.weapon->grenadethrower.path = "Player/MainCamera/GrenadeHand";
    wall(10.0f);
    drawn();
    // The std::string makes this a comparison of text; two plain char pointers would be compared
    // by address.
    test::WeaponMessages& told = *heard_[c.message == std::string("melee") ? 0 : 1];
    const GameObject& hand = told.gameObject();

    input().setButton(c.button, true);
    frames(1);
    input().setButton(c.button, false);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_EQ(told.heard, std::vector<std::string>{c.message});
    // With the check above, a total of one means that the other part heard nothing.
    EXPECT_EQ(heard_[0]->heard.size() + heard_[1]->heard.size(), 1u) << "only the one part is told";
    EXPECT_FALSE(controller.weapon->canfire);
    // The trigger stays held from here to the end, so the last check needs no new press.
    input().setAxis(inputs::Fire1, 1.0f);
    frames(10);
    EXPECT_EQ(controller.weapon->currentammo, 20) << "no shot while pulled away";
    EXPECT_FLOAT_EQ(controller.gameObject().localPosition().y, -1.0f);

    // This makes 1 + 10 + 6 = 17 frames since the press, by which time the 0.3 s clip must be
    // over.
    frames(6);
    EXPECT_FALSE(hand.activeSelf()) << "put away after its clip";
    EXPECT_TRUE(controller.weapon->canfire);
    frames(1);
    EXPECT_LT(controller.weapon->currentammo, 20) << "the trigger works again";
}

INSTANTIATE_TEST_SUITE_P(MeleeAndGrenade, Retracted,
                         ::testing::Values(RetractCase{"melee", inputs::Melee, "melee"},
                                           RetractCase{"grenade", inputs::Grenade, "throwstuff"}),
                         [](const auto& info) { return std::string(info.param.label); });

struct SoundCase {
    const char* label;
    Kind kind;
    float sfxvolume;
    bool audible;
};

class SoundSetting : public test::WeaponRig, public ::testing::WithParamInterface<SoundCase> {
protected:
    // Muting and a volume of zero both count as silence, so either way of turning the sound off
    // passes.
    static bool audible(const AudioSource& source) { return !source.mute() && source.volume() > 0.0f; }
};

TEST_P(SoundSetting, SilencesTheReadyAndReloadSoundsWhenEffectsAreOff) {
    const SoundCase& c = GetParam();
    // Stored before the gun is made, so the setting is in place whenever the gun reads it.
    prefs_.setFloat("sfxvolume", c.sfxvolume);
    // Exactly one of these two pointers is set, and the choice of voice below relies on that.
    genericShooter* handHeld = c.kind == Kind::Generic ? &gun<genericShooter>("Gun") : nullptr;
    WeaponController* controller = handHeld ? nullptr : &controlled("Gun");
    drawn();
    AudioSource* voice = handHeld ? handHeld->mySoundSource.get() : controller->record()->mySoundSource.target.get();
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(audible(*voice), c.audible) << "the ready sound";

    input().setAxis(inputs::Fire1, 1.0f);
    frames(1);
    input().setAxis(inputs::Fire1, 0.0f);
    frames(6);
    input().setButton(inputs::Reload, true);
    frames(1);
    input().setButton(inputs::Reload, false);
    // Without this check, a reload that never began would leave the next line testing the ready
    // sound a second time.
    EXPECT_FALSE(selector_->canswitch) << "a reload is under way";
    EXPECT_EQ(audible(*voice), c.audible) << "the reload sound";
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, SoundSetting,
                         ::testing::Values(SoundCase{"hand_held_on", Kind::Generic, 1.0f, true},
                                           SoundCase{"hand_held_off", Kind::Generic, 0.0f, false},
                                           SoundCase{"controller_on", Kind::Controller, 1.0f, true},
                                           SoundCase{"controller_off", Kind::Controller, 0.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
