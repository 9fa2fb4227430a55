// Rigid bodies: gravity, forces and impulses, the fixed step with interpolated poses, and the
// world's life beside the engine's.

#include <gtest/gtest.h>

#include <memory>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace sl::test {
namespace {

// Drops, pushes and moves bodies, runs frames of 0.02 seconds and compares the object's pose and
// the body's velocity with hand-worked motion. Forces act on the body straight away, while poses
// reach the object through frames, so the tests read velocity directly after a push and position
// only after stepping. The last test builds its own engines to check that world and colliders can
// end in either order.
class RigidbodyTest : public PhysicsTest {
protected:
    // The collider is added at its default radius of 0.5 before the body. The engine owns the
    // result, so the reference lasts only as long as the object.
    Rigidbody& ball(const Vec3& position) {
        GameObject& o = engine_.createObject("Ball");
        o.setPosition(position);
        engine_.addBehaviour<SphereCollider>(o);
        return engine_.addBehaviour<Rigidbody>(o);
    }
};

TEST_F(RigidbodyTest, FallsUnderGravity) {
    Rigidbody& body = ball({0.0f, 10.0f, 0.0f});
    frames(50);  // one second
    // Fifty steps that update velocity before position fall 9.81 * 0.0004 * 1275 = 5.003 metres
    // instead of the exact 4.905; the tolerance leaves room for that.
    EXPECT_NEAR(body.gameObject().position().y, 10.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.1f);
}

TEST_F(RigidbodyTest, LandsOnTheFloorAndRests) {
    floor();
    Rigidbody& body = ball({0.0f, 3.0f, 0.0f});
    // Three seconds: the 2.5 metre drop takes about 0.7, and the rest lets the ball settle with
    // its centre one radius above the floor.
    frames(150);
    EXPECT_NEAR(body.gameObject().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, ImpulseOffTheCentreSpinsAndThroughItDoesNot) {
    Rigidbody& body = ball(Vec3(0.0f));
    body.setUseGravity(false);
    body.AddForceAtPosition({0.0f, 0.0f, 1.0f}, body.gameObject().position(), ForceMode::Impulse);
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);

    // The torque is (0.5, 0, 0) x (0, 0, 1) = (0, -0.5, 0), hence the negative spin about y. This
    // impulse also adds to the first, so the ball flies at 2 m/s and covers about 0.4 metres in
    // ten frames.
    body.AddForceAtPosition({0.0f, 0.0f, 1.0f}, body.gameObject().position() + kRight * 0.5f, ForceMode::Impulse);
    EXPECT_LT(body.angularVelocity().y, -0.1f) << "a push on the right side turns it left about y";
    const Quat before = body.gameObject().rotation();
    frames(10);
    // The absolute value is needed because a quaternion and its negative are the same rotation; a
    // result near 1 would mean no turn.
    EXPECT_LT(std::abs(glm::dot(before, body.gameObject().rotation())), 0.999f) << "the object turned";
    EXPECT_GT(body.gameObject().position().z, 0.3f);
}

TEST_F(RigidbodyTest, ATumblingBodyKeepsFlyingAsItTurns) {
    // Its own pose writes must not read as a teleport, whatever rounding its turned transform has.
    GameObject& crate = box("Crate", Vec3(0.0f), {0.5f, 0.3f, 0.8f});
    Rigidbody& body = engine_.addBehaviour<Rigidbody>(crate);
    body.setUseGravity(false);
    body.setVelocity({0.0f, 0.0f, 2.0f});
    body.setAngularVelocity({3.0f, 5.0f, 1.0f});
    frames(50);
    EXPECT_NEAR(crate.position().z, 2.0f, 0.05f);
    EXPECT_NEAR(body.velocity().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyTest, RelativeForceFollowsTheBodysAxes) {
    Rigidbody& body = ball(Vec3(0.0f));
    body.setUseGravity(false);
    body.gameObject().setEulerAngles({0.0f, 90.0f, 0.0f});  // forward now points along +x
    // This frame carries the new rotation from the object to the body, whose axes the relative
    // push then uses.
    frames(1);
    body.AddRelativeForce(kForward * 2.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-3f);
    body.AddRelativeTorque(kUp, ForceMode::VelocityChange);
    EXPECT_GT(body.angularVelocity().y, 0.0f);
}

TEST_F(RigidbodyTest, FixedStepsFollowScaledTimeAndPosesAreInterpolated) {
    Rigidbody& body = ball({0.0f, 100.0f, 0.0f});
    engine_.step(0.01);
    EXPECT_EQ(world().stepsLastFrame(), 0) << "half a step of time runs no step";
    // The unused 0.01 is carried over, so 0.01 + 0.03 makes two steps of 0.02. The whole second
    // that follows would need fifty and is cut to the world's limit.
    engine_.step(0.03);
    EXPECT_EQ(world().stepsLastFrame(), 2);
    engine_.step(1.0);
    EXPECT_EQ(world().stepsLastFrame(), world().def().maxStepsPerFrame) << "a long frame runs a bounded number";

    // Frames of a quarter step: the drawn height falls every frame, steps or not.
    float last = body.gameObject().position().y;
    for (int i = 0; i < 12; ++i) {
        engine_.step(0.005);
        const float y = body.gameObject().position().y;
        EXPECT_LT(y, last) << "frame " << i;
        last = y;
    }

    engine_.setTimeScale(0.0f);
    engine_.step(0.02);
    engine_.step(0.02);
    EXPECT_EQ(world().stepsLastFrame(), 0);
    // Compared exactly: with no time added, the blend between the last two poses must not move
    // either.
    EXPECT_EQ(body.gameObject().position().y, last) << "time scale 0 freezes the body";
}

TEST_F(RigidbodyTest, MovingTheObjectTeleportsTheBodyAndKinematicBodiesFollow) {
    Rigidbody& body = ball({0.0f, 10.0f, 0.0f});
    frames(5);
    body.gameObject().setPosition({5.0f, 20.0f, 0.0f});
    frames(1);
    // A move by hand must not be blended with the old pose, which would draw the ball somewhere
    // between x = 0 and x = 5.
    EXPECT_NEAR(body.gameObject().position().x, 5.0f, 1e-4f);
    EXPECT_GT(body.gameObject().position().y, 19.5f);

    body.setKinematic(true);
    body.gameObject().setPosition({0.0f, 2.0f, 0.0f});
    frames(5);
    EXPECT_FLOAT_EQ(body.gameObject().position().y, 2.0f) << "a kinematic body keeps to its object";
    RayHit hit;
    ASSERT_TRUE(world().raycast({0.0f, 10.0f, 0.0f}, -kUp, 20.0f, hit));
    // The ray meets the top of the ball at 2 + 0.5, which shows that the collider moved with the
    // object and not only the drawn pose.
    EXPECT_NEAR(hit.point.y, 2.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST(PhysicsLifetimeTest, WorldMayGoBeforeOrAfterItsColliders) {
    ClassRegistry classes;
    registerPlatformClasses(classes);
    MemoryPrefStore prefs;
    {
        Engine engine(classes, prefs);
        auto physics = std::make_unique<PhysicsSystem>(engine, PhysicsLayers{});
        GameObject& wall = engine.createObject("Wall");
        BoxCollider& collider = engine.addBehaviour<BoxCollider>(wall);
        engine.step(0.02);
        ASSERT_TRUE(collider.inWorld());
        // The world goes while the collider still lives. The collider must learn of it and the
        // engine must drop the service, or the frames and the destruction below would reach a
        // freed world.
        physics.reset();
        EXPECT_FALSE(collider.inWorld());
        EXPECT_EQ(engine.service<PhysicsWorld>(), nullptr);
        engine.step(0.02);  // no stepper left: the frame runs without physics
        engine.destroy(wall);
        engine.step(0.02);
    }
    // And the other way: colliders still in the world when the engine goes.
    PhysicsWorld world;
    {
        Engine engine(classes, prefs);
        engine.provide<PhysicsWorld>(&world);
        engine.addBehaviour<BoxCollider>(engine.createObject("Left"));
        RayHit hit;
        // No step has run, so the hit shows that a collider enters the world as soon as it is
        // added.
        EXPECT_TRUE(world.raycast({0.0f, 0.0f, -5.0f}, kForward, 10.0f, hit));
    }
    RayHit hit;
    EXPECT_FALSE(world.raycast({0.0f, 0.0f, -5.0f}, kForward, 10.0f, hit));
}

}  // namespace
}  // namespace sl::test
