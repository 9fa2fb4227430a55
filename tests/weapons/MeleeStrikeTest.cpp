// The knife strikes through the firer's melee ray halfway through its swing.

#include <gtest/gtest.h>

#include "platform/anim/ClipPlayer.hpp"
#include "weapons/MeleeStrike.hpp"
#include "weapons/WeaponNames.hpp"
#include "weapons/WeaponTestSupport.hpp"
#include "weapons/raycastfire.hpp"

namespace sl {
namespace {

using test::DamageTaker;

// Checks when a knife swing does its damage and how far it reaches. The melee message starts the
// swing, and the hit comes through a raycastfire on a separate eye object, so reach is measured
// from the eye and not from the knife. This length must equal the 0.4 s of the clip loaded below,
// since the cases take their times from it.
constexpr float kSwing = 0.4f;

struct SwingCase {
    const char* label;
    float targetFace;  ///< distance from the eye to the target's near face
    double seconds;    ///< after the strike began
    float damage;
};

class MeleeStrikeTest : public test::WeaponTest, public ::testing::WithParamInterface<SwingCase> {
protected:
    MeleeStrikeTest() {
        loadClips(
            R"({"clips": {"swing": {"length": 0.4, "tracks": [{"keys": [{"time": 0, "position": [0, 0, 0]}]}]}}})");
        GameObject& eye = engine_.createObject("Eye");
        firer_ = &engine_.addBehaviour<raycastfire>(eye);
        knife_ = &engine_.createObject("Knife");
        addAwake<ClipPlayer>(*knife_, {{"clips", {"swing"}}, {"defaultClip", "swing"}});
        engine_.addBehaviour<MeleeStrike>(*knife_).firer = firer_;
    }

    raycastfire* firer_;
    GameObject* knife_;
};

TEST_P(MeleeStrikeTest, HitsAtHalfTheSwingWithinReach) {
    // The centre lies half a unit behind the near face, so a face at 2.9 puts it at 3.4.
    DamageTaker& target = engine_.addBehaviour<DamageTaker>(box("Target", {0.0f, 0.0f, GetParam().targetFace + 0.5f}));
    frames(1);
    engine_.broadcastMessage(*knife_, messages::melee);
    seconds(GetParam().seconds);
    EXPECT_EQ(target.total, GetParam().damage);
}

// The times come to 0.16 s, 0.22 s and 0.8 s, on both sides of the middle at 0.2 s and well past
// the end.
INSTANTIATE_TEST_SUITE_P(Reach, MeleeStrikeTest,
                         ::testing::Values(SwingCase{"before_the_middle", 2.9f, kSwing * 0.5 - 0.04, 0.0f},
                                           SwingCase{"at_the_middle", 2.9f, kSwing * 0.5 + 0.02, 50.0f},
                                           SwingCase{"once_per_swing", 2.9f, kSwing * 2.0, 50.0f},
                                           SwingCase{"out_of_reach", 3.1f, kSwing * 2.0, 0.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
