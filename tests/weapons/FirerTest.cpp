// What one ray of the firer does to what it strikes, how spread and ray count shape a shot, where
// the push goes, and how far the melee strike reaches.

#include <gtest/gtest.h>

#include <algorithm>

#include "WeaponRig.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/LineEffect.hpp"

namespace sl {
namespace {

class FirerTest : public test::WeaponRig {
protected:
    /// The tracer copies made so far.
    std::vector<LineEffect*> tracers() {
        // Looks among the scene's root objects, by name, and passes over copies already being
        // destroyed. The pointers belong to the scene, so use them before running more frames.
        std::vector<LineEffect*> out;
        for (GameObject* root : engine_.activeScene().roots)
            if (root->name() == "Tracer" && !root->destroying())
                if (LineEffect* line = root->getComponent<LineEffect>()) out.push_back(line);
        return out;
    }
    /// A struck part named `name` under an agent root that takes "Damage" by message.
    GameObject& agentPart(float distance, const std::string& name, const std::string& tag, bool hitBox) {
        GameObject& agent = engine_.createObject("Agent");
        // The recorder sits on the root and not on the struck part, so what it notes has travelled
        // upwards from the part.
        agentHealth_ = &engine_.addBehaviour<test::DamageRecorder>(agent);
        GameObject& struck = wall(distance, name, tag);
        struck.setParent(&agent);
        if (hitBox) hitBox_ = &engine_.addBehaviour<test::RecordingHitBox>(struck);
        // The part has just been placed and no frame runs before the shot, so the physics world
        // must be brought up to date for the ray to meet it where it now is.
        physics_.world().syncTransforms();
        return struck;
    }

    // Both stay null until `agentPart` builds them, and `hitBox_` stays null where the part was
    // made without one.
    test::DamageRecorder* agentHealth_ = nullptr;
    test::RecordingHitBox* hitBox_ = nullptr;
};

struct StrikeCase {
    const char* label;
    const char* tag;  ///< null: nothing in front of the firer
    const char* colliderName;
    bool hitBox;
    // The flag is set to this before the shot, so that a row can tell "set", "cleared" and "left
    // alone" apart.
    bool bodyShotBefore;
    int tracers;
    float damageUpwards;  ///< "Damage" received on the agent's root
    int hitBoxCalls;
    int bloodCopies;
    bool bodyShotAfter;
};

class RayStrike : public FirerTest, public ::testing::WithParamInterface<StrikeCase> {};

// Fires one ray with no spread at a part 10 units ahead, then checks each possible effect,
// including those that must not happen.
TEST_P(RayStrike, HasTheEffectsItsTargetCalls) {
    const StrikeCase& c = GetParam();
    InGameProperties& hud = engine_.addBehaviour<InGameProperties>(engine_.createObject("HUD"));
    hud.isbodyShot = c.bodyShotBefore;
    const auto blood = std::make_shared<test::MarkerTemplate>("Blood");
    firer_->impactblood = blood;
    firer_->damage = 35.0f;
    firer_->inaccuracy = 0.0f;
    GameObject* struck = c.tag ? &agentPart(10.0f, c.colliderName, c.tag, c.hitBox) : nullptr;

    firer_->firebullet();

    EXPECT_EQ(static_cast<int>(tracers().size()), c.tracers);
    // No agent and no message both read as 0. Where a message came, its first value is compared.
    const float received = agentHealth_ && !agentHealth_->taken.empty() ? agentHealth_->taken.front() : 0.0f;
    EXPECT_FLOAT_EQ(received, c.damageUpwards);
    EXPECT_EQ(hitBox_ ? static_cast<int>(hitBox_->taken.size()) : 0, c.hitBoxCalls);
    EXPECT_EQ(firer_->hitBoxHits(), c.hitBoxCalls);
    // Blood is counted among the struck part's children, since the copy is attached to what was
    // hit.
    const int bloodCopies =
        struck ? static_cast<int>(std::count_if(struck->children().begin(), struck->children().end(),
                                                [](const GameObject* child) { return child->name() == "Blood"; }))
               : 0;
    EXPECT_EQ(bloodCopies, c.bloodCopies);
    EXPECT_EQ(hud.isbodyShot, c.bodyShotAfter);
}

// The head row starts with the flag true and must clear it; the body row starts false and must set
// it. The miss and flesh rows start true and must leave it so. The 35 is the firer's own damage,
// which reaches the root unchanged for head and body alike.
INSTANTIATE_TEST_SUITE_P(
    EachKindOfTarget, RayStrike,
    ::testing::Values(StrikeCase{"miss", nullptr, "", false, true, 0, 0.0f, 0, 0, true},
                      StrikeCase{"untagged_prop", "Untagged", "Crate", false, false, 1, 0.0f, 0, 0, false},
                      // Flesh bleeds and takes nothing, hit box or not.
                      StrikeCase{"flesh", "flesh", "Arm", true, true, 1, 0.0f, 0, 1, true},
                      StrikeCase{"head", "HitBox", "mixamorig:Head", true, true, 1, 35.0f, 1, 0, false},
                      StrikeCase{"body", "HitBox", "mixamorig:Spine", true, false, 1, 35.0f, 1, 0, true},
                      // Neither untagged nor a hit box: the tracer and nothing more.
                      StrikeCase{"other_tag", "Enemy", "Shield", false, false, 1, 0.0f, 0, 0, false}),
    [](const auto& info) { return std::string(info.param.label); });

struct SpreadCase {
    const char* label;
    float inaccuracy;
    int projectilecount;
};

class ShotSpread : public FirerTest, public ::testing::WithParamInterface<SpreadCase> {};

TEST_P(ShotSpread, EachRayStrikesOnItsOwnAndNoSpreadGoesStraight) {
    const SpreadCase& c = GetParam();
    // The part must catch even the widest ray, because the counts below expect one hit for each
    // projectile.
    agentPart(10.0f, "Chest", "HitBox", true);
    firer_->inaccuracy = c.inaccuracy;
    firer_->projectilecount = c.projectilecount;

    // `fire` sends the whole shot of `projectilecount` rays, where `firebullet` sends a single
    // one.
    firer_->fire();

    const std::vector<LineEffect*> lines = tracers();
    ASSERT_EQ(static_cast<int>(lines.size()), c.projectilecount);
    EXPECT_EQ(static_cast<int>(hitBox_->taken.size()), c.projectilecount);
    EXPECT_EQ(static_cast<int>(agentHealth_->taken.size()), c.projectilecount);
    // The firer looks along z, so the x and y of a tracer's end give its distance from the axis.
    float widest = 0.0f;
    for (const LineEffect* line : lines)
        widest = std::max(widest, glm::length(Vec2(line->to().x, line->to().y)));
    if (c.inaccuracy == 0.0f)
        EXPECT_NEAR(widest, 0.0f, 1e-4f) << "every ray on the firer's forward axis";
    else
        EXPECT_GT(widest, 0.0f) << "the rays spread";
    // For the shotgun this is 10 * 0.08 * 1.5 = 1.2 units. With no spread the bound is 0, so the
    // straight rays must end exactly on the axis, a tighter demand than the 1e-4 above.
    EXPECT_LE(widest, 10.0f * c.inaccuracy * 1.5f) << "within the spread's reach at 10 units";
}

INSTANTIATE_TEST_SUITE_P(SpreadAndCount, ShotSpread,
                         ::testing::Values(SpreadCase{"straight", 0.0f, 1}, SpreadCase{"straight_eight", 0.0f, 8},
                                           SpreadCase{"shotgun", 0.08f, 8}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(FirerTest, ThePushFollowsTheFirersForwardNotTheSpreadRay) {
    // The firer looks 30 degrees to the right; a wide spread still strikes the big crate.
    firer_->gameObject().setEulerAngles({0.0f, 30.0f, 0.0f});
    const Vec3 forward = firer_->gameObject().forward();
    firer_->inaccuracy = 0.3f;
    GameObject& crate = engine_.createObject("Crate");
    crate.setPosition(forward * 6.0f);
    // The crate's centre is at about x = 3, z = 5.2. With sides of 8 it spans x from -1 to 7 and
    // starts at z = 1.2, wide enough to catch a ray well off the forward axis.
    engine_.addBehaviour<BoxCollider>(crate).setSize({8.0f, 8.0f, 8.0f});
    Rigidbody& body = engine_.addBehaviour<Rigidbody>(crate);
    // Gravity would add a downward part to the velocity and spoil the comparison of directions.
    body.setUseGravity(false);
    physics_.world().syncTransforms();

    firer_->firebullet();
    ASSERT_EQ(tracers().size(), 1u);
    EXPECT_GT(glm::length(tracers().front()->to() - tracers().front()->from()), 0.0f);
    // The push shows in the body's velocity once a frame has been stepped.
    frames(1);

    // A zero velocity has no direction, so the test must stop before normalising it.
    ASSERT_GT(glm::length(body.velocity()), 0.0f);
    // A dot product of 0.9999 allows less than one degree between the two, far less than a spread
    // of 0.3 can turn a ray.
    EXPECT_GT(glm::dot(glm::normalize(body.velocity()), forward), 0.9999f);
}

struct MeleeCase {
    const char* label;
    float faceDistance;
    bool reaches;
};

class MeleeReach : public FirerTest, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(MeleeReach, StrikesWithinThreeUnitsForFiftyWhateverTheGun) {
    const MeleeCase& c = GetParam();
    // Differs from the expected 50, so a strike that used the gun's damage would be noticed.
    firer_->damage = 10.0f;
    firer_->impactmelee = std::make_shared<test::MarkerTemplate>("Dent");
    // `wall` is given the distance to its centre; the added 0.1 leaves the near face at
    // `faceDistance`.
    GameObject& target = wall(c.faceDistance + 0.1f);
    test::DamageRecorder& health = engine_.addBehaviour<test::DamageRecorder>(target);

    firer_->fireMelee();

    // Comparing the whole list also checks the count: one strike of 50 within reach, and no
    // message at all beyond it.
    EXPECT_EQ(health.taken, c.reaches ? std::vector<float>{50.0f} : std::vector<float>{});
    EXPECT_EQ(target.children().size(), c.reaches ? 1u : 0u) << "the impact effect on the struck surface";
    EXPECT_TRUE(tracers().empty()) << "a strike draws no tracer";
}

// The two distances lie 0.1 on either side of the reach of 3 units.
INSTANTIATE_TEST_SUITE_P(Distances, MeleeReach,
                         ::testing::Values(MeleeCase{"within_reach", 2.9f, true},
                                           MeleeCase{"beyond_reach", 3.1f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
