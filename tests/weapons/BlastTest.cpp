// What blows up: the explosion's reach, sight, falloff and push; the grenade's fuse; the rocket's
// flight to where its shot struck.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/render/LineEffect.hpp"
#include "weapons/Explosion.hpp"
#include "weapons/Grenade.hpp"
#include "weapons/RocketFlight.hpp"
#include "weapons/WeaponTestSupport.hpp"

namespace sl {
namespace {

using test::DamageTaker;

// Expected damage in these tests is kDamage * (1 - distance / kRadius), with the distance taken to
// the victim's nearest face: 1 unit away gives 100 * (1 - 1/5) = 80.
constexpr float kDamage = 100.0f;
constexpr float kRadius = 5.0f;

class BlastTest : public test::WeaponTest {
protected:
    /// An explosion of `kDamage` and `kRadius` at `where`, on its first frame.
    void explodeAt(const Vec3& where) {
        GameObject& blast = engine_.createObject("Blast");
        blast.setPosition(where);
        Explosion& explosion = engine_.addBehaviour<Explosion>(blast);
        // Set before the frame below runs, so the explosion goes off with these values.
        explosion.damage = kDamage;
        explosion.radius = kRadius;
        frames(1);
    }

public:
    /// A thin wall across the x axis, 2 units from the origin, 4 wide and high.
    void addWall() { box("Wall", {2.0f, 0.0f, 0.0f}, {0.2f, 4.0f, 4.0f}); }

protected:
    /// A unit box at `position` that notes its damage.
    DamageTaker& target(const Vec3& position, const std::string& name = "Target") {
        return engine_.addBehaviour<DamageTaker>(box(name, position));
    }
};

struct ReachCase {
    const char* label;
    Vec3 target;  ///< centre of a unit box
    // Null leaves the space open. It is called from outside the fixture class, so it can use just
    // the public members, such as `addWall`.
    std::function<void(BlastTest&)> scenery;
    float damage;  ///< expected, from the box's face nearest the blast
};

class BlastReach : public BlastTest, public ::testing::WithParamInterface<ReachCase> {};

// The victim and the scenery are in place before the blast, which does its work within the one
// frame that `explodeAt` runs.
TEST_P(BlastReach, DamagesWhatItSeesLessWithDistance) {
    DamageTaker& hurt = target(GetParam().target);
    if (GetParam().scenery) GetParam().scenery(*this);
    explodeAt(Vec3(0.0f));
    EXPECT_NEAR(hurt.total, GetParam().damage, 0.01f);
    // A victim out of reach or out of sight must get no damage call at all, not one of zero.
    EXPECT_EQ(hurt.hits, GetParam().damage > 0.0f ? 1 : 0);
}

// A unit box reaches half a unit towards the blast. Centred at 1.5, its face is at 1.0 and takes
// 80; at 4.0 the face is at 3.5 and takes 30; at 6.0 the face is at 5.5, past the radius of 5. The
// wall fills x from 1.9 to 2.1 and z from -2 to 2, so it hides the box at x = 4. The box at z = 3
// is seen past it and takes 100 * (1 - 2.5/5) = 50.
INSTANTIATE_TEST_SUITE_P(
    Targets, BlastReach,
    ::testing::Values(ReachCase{"close", {1.5f, 0.0f, 0.0f}, nullptr, kDamage*(1.0f - 1.0f / kRadius)},
                      ReachCase{"farther", {4.0f, 0.0f, 0.0f}, nullptr, kDamage*(1.0f - 3.5f / kRadius)},
                      ReachCase{"out_of_reach", {6.0f, 0.0f, 0.0f}, nullptr, 0.0f},
                      ReachCase{"behind_a_wall", {4.0f, 0.0f, 0.0f}, [](BlastTest& t) { t.addWall(); }, 0.0f},
                      ReachCase{"beside_the_wall",
                                {0.0f, 0.0f, 3.0f},
                                [](BlastTest& t) { t.addWall(); },
                                kDamage*(1.0f - 2.5f / kRadius)}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BlastTest, HurtsEachObjectOnceAndReachesItsAncestors) {
    GameObject& body = engine_.createObject("Soldier");
    // The taker sits on the parent, which has no collider of its own, so damage can arrive here
    // just by climbing from the chest.
    DamageTaker& soldier = engine_.addBehaviour<DamageTaker>(body);
    GameObject& chest = box("Chest", {2.0f, 0.0f, 0.0f}, Vec3(1.0f), 0, &body);
    engine_.addBehaviour<SphereCollider>(chest).setRadius(0.5f);  // a second collider, same object
    explodeAt(Vec3(0.0f));
    EXPECT_EQ(soldier.hits, 1) << "two colliders of one object are one victim";
    // The box face and the sphere of radius 0.5 are both 1.5 units from the blast, so either
    // collider gives 70. Counting both would show as 140 and two hits.
    EXPECT_NEAR(soldier.total, kDamage * (1.0f - 1.5f / kRadius), 0.01f);
}

TEST_F(BlastTest, ThrowsBodiesOutward) {
    GameObject& east = box("East", {2.0f, 0.0f, 0.0f});
    GameObject& south = box("South", {0.0f, 0.0f, -3.0f});
    Rigidbody& eastBody = engine_.addBehaviour<Rigidbody>(east);
    Rigidbody& southBody = engine_.addBehaviour<Rigidbody>(south);
    // Without gravity, the velocities read below come from the blast alone.
    eastBody.setUseGravity(false);
    southBody.setUseGravity(false);
    explodeAt(Vec3(0.0f));
    frames(2);
    EXPECT_GT(eastBody.velocity().x, 0.5f);
    EXPECT_NEAR(eastBody.velocity().z, 0.0f, 1e-3f);
    // This body lies on the negative z side, so outward is negative z. The sign is turned round
    // below to compare speeds: the east face is 1.5 units from the blast, the south face 2.5.
    EXPECT_LT(southBody.velocity().z, -0.5f);
    EXPECT_GT(eastBody.velocity().x, -southBody.velocity().z) << "the nearer body flies faster";
}

class GrenadeFuse : public BlastTest {
protected:
    static constexpr float kFuse = 2.0f;
    // Runs no frame, so a test can still change the grenade, its parent or its explosion before
    // the fuse starts to burn.
    GameObject& throwGrenade(const Vec3& where) {
        GameObject& g = engine_.createObject("Grenade");
        g.setPosition(where);
        Grenade& grenade = engine_.addBehaviour<Grenade>(g);
        grenade.fuse = kFuse;
        grenade.explosion = marker("Bang");
        return g;
    }
};

struct FuseCase {
    const char* label;
    float timeScale;
    // Real time to run, before `timeScale` is applied.
    double seconds;
    bool exploded;
};

class GrenadeFuseTimes : public GrenadeFuse, public ::testing::WithParamInterface<FuseCase> {};

TEST_P(GrenadeFuseTimes, ExplodeOnlyOnceTheFuseHasBurnt) {
    // Held as an ObjectRef because the grenade may be destroyed during the run: the ref then tests
    // false, where a plain reference would dangle.
    const ObjectRef grenade = throwGrenade({3.0f, 0.5f, -1.0f}).ref();
    engine_.setTimeScale(GetParam().timeScale);
    seconds(GetParam().seconds);
    const GameObject* bang = engine_.find("Bang");
    EXPECT_EQ(bang != nullptr, GetParam().exploded);
    EXPECT_EQ(!grenade, GetParam().exploded) << "the grenade goes as it explodes";
    if (bang) {
        EXPECT_EQ(bang->position(), Vec3(3.0f, 0.5f, -1.0f)) << "where the grenade lay";
    }
}

// The fuse of 2 s burns in game time, which is real time multiplied by the scale. The frozen case
// burns 10 * 0 = 0 s, and slow motion burns 3.9 * 0.5 = 1.95 s, just short of the fuse.
INSTANTIATE_TEST_SUITE_P(Fuse, GrenadeFuseTimes,
                         ::testing::Values(FuseCase{"before_the_fuse", 1.0f, 1.9, false},
                                           FuseCase{"after_the_fuse", 1.0f, 2.1, true},
                                           FuseCase{"frozen_game", 0.0f, 10.0, false},
                                           FuseCase{"slow_motion", 0.5f, 3.9, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GrenadeFuse, BlastDoesNotSeeTheGrenadeItCameFrom) {
    GameObject& g = throwGrenade(Vec3(0.0f));
    // The grenade explodes where it lies, so this collider surrounds the centre of its own blast.
    // If it counted, it could block the view of the target or be hit itself.
    engine_.addBehaviour<SphereCollider>(g).setRadius(0.1f);
    // The grenade is gone after its blast: a hit on it would reach the holder, which stays.
    GameObject& holder = engine_.createObject("Holder");
    DamageTaker& own = engine_.addBehaviour<DamageTaker>(holder);
    g.setParent(&holder);
    const auto blast = std::make_shared<test::CodeTemplate>("Blast", [](Engine& engine, GameObject& copy) {
        Explosion& explosion = engine.addBehaviour<Explosion>(copy);
        explosion.damage = kDamage;
        explosion.radius = kRadius;
    });
    // Replaces the "Bang" marker from `throwGrenade` with a real explosion, so that damage is
    // dealt.
    g.getComponent<Grenade>()->explosion = blast;
    DamageTaker& near = target({2.0f, 0.0f, 0.0f});
    // The extra 0.1 s is five frames, enough for the spawned explosion to have its own first
    // frame.
    seconds(kFuse + 0.1);
    EXPECT_EQ(own.hits, 0);
    // The near face of the target is 1.5 units away: 100 * (1 - 1.5/5) = 70, the full amount for
    // an open view.
    EXPECT_NEAR(near.total, kDamage * (1.0f - 1.5f / kRadius), 0.01f) << "the grenade's body blocks nothing";
}

class RocketTest : public BlastTest {
protected:
    static constexpr float kSpeed = 10.0f;
    /// What the launcher's firer does: copies the rocket and sets its line from muzzle to hit.
    ObjectRef fire(const Vec3& from, const Vec3& to) {
        const test::CodeTemplate rocket("Rocket", [](Engine& engine, GameObject& copy) {
            engine.addBehaviour<LineEffect>(copy);
            RocketFlight& flight = engine.addBehaviour<RocketFlight>(copy);
            flight.speed = kSpeed;
            GameObject& body = engine.createHeldObject("Body", &copy, engine.activeScene());
            body.setActive(false);  // shown once it flies
            flight.body = body.ref();
            flight.explosion = marker("Bang");
        });
        GameObject& copy = engine_.instantiate(rocket);
        // The flight takes its start and end from this line. No frame runs between the copy and
        // this call, so the line is set before the rocket first moves.
        copy.getComponent<LineEffect>()->show(from, to);
        return copy.ref();
    }
};

TEST_F(RocketTest, FliesToTheHitPointAndExplodesThere) {
    const ObjectRef rocket = fire({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 10.0f});
    seconds(0.5);
    // The checks below go through the ref, so the test must stop here if the rocket is already
    // gone.
    ASSERT_TRUE(rocket);
    EXPECT_FALSE(rocket->getComponent<LineEffect>()->enabled()) << "the rocket, not a tracer line";
    EXPECT_TRUE(rocket->findChild("Body")->activeSelf());
    // 0.5 s at 10 units a second is 5 units, give or take the 0.2 units covered in one frame.
    EXPECT_NEAR(rocket->findChild("Body")->position().z, 5.0f, kSpeed * kDt + 1e-3f);
    EXPECT_GT(rocket->findChild("Body")->forward().z, 0.99f) << "nose first";
    EXPECT_EQ(engine_.find("Bang"), nullptr);
    // Makes 1.1 s in total, while the 10 units take 1.0 s.
    seconds(0.6);
    EXPECT_FALSE(rocket);
    const GameObject* bang = engine_.find("Bang");
    ASSERT_NE(bang, nullptr);
    // The tolerance is less than one frame's travel of 0.2, so a blast set off a whole frame past
    // the hit point would fail.
    EXPECT_NEAR(glm::distance(bang->position(), Vec3(0.0f, 1.0f, 10.0f)), 0.0f, 0.15f);
}

}  // namespace
}  // namespace sl
