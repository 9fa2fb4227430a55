// The character capsule: grounding on slopes, stepping up ledges, sliding along walls, crouching.

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.hpp"

namespace sl::test {
namespace {

class CharacterControllerTest : public PhysicsTest {};

TEST_F(CharacterControllerTest, GroundedOnlyOnSlopesWithinTheLimit) {
    struct Case {
        float degrees;
        bool grounded;
    };
    for (const Case c : {Case{0.0f, true}, Case{30.0f, true}, Case{60.0f, false}}) {
        GameObject& slope = box("Slope", Vec3(0.0f), {30.0f, 1.0f, 30.0f}, {c.degrees, 0.0f, 0.0f});
        // Start just clear of the slope, above its point under the capsule's axis.
        const float cosine = std::cos(glm::radians(c.degrees));
        // Height of the slope's top face on the vertical line through its centre. The face lies
        // 0.5 from the centre along its normal, which makes 0.5 / cos upward: 1.0 at 60 degrees.
        const float surface = 0.5f / cosine;
        // The capsule's lower ball touches the slope when its centre is 0.5 / cos above the
        // surface, and the feet are 0.5 below that centre. The extra 0.2 is the gap to fall
        // through: at 60 degrees the feet start at 1 + 1 - 0.5 + 0.2 = 1.7.
        CharacterController& walker = this->walker({0.0f, surface + 0.5f / cosine - 0.5f + 0.2f, 0.0f});
        // The cases rely on this limit lying between 30 and 60 degrees.
        ASSERT_EQ(walker.slopeLimit(), 45.0f);
        walk(walker, {0.0f, -0.1f, 0.0f}, 10);
        EXPECT_EQ(walker.isGrounded(), c.grounded) << c.degrees << " degrees";
        if (!c.grounded) {
            // At 60 degrees the feet touch at 1.5 while above the centre, so ending below 1.0 is
            // possible only by moving sideways down the slope.
            EXPECT_LT(walker.gameObject().position().y, surface) << "it slides down a slope too steep to stand on";
        }
        // The next case builds in the same place, so both objects go and a frame runs before it
        // starts.
        engine_.destroy(walker.gameObject());
        engine_.destroy(slope);
        frames(1);
    }
}

TEST_F(CharacterControllerTest, StandingStillOnFlatGroundStaysGrounded) {
    floor();
    CharacterController& walker = this->walker({0.0f, 0.3f, 0.0f});
    walk(walker, {0.0f, -0.5f, 0.0f}, 2);
    ASSERT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.bottom().y, 0.0f, 0.05f);
    // Steps of zero length: being grounded must not depend on pushing downward.
    walk(walker, Vec3(0.0f), 3);
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.bottom().y, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, StepsUpLedgesNoHigherThanStepOffset) {
    struct Case {
        float ledge;
        bool climbs;
    };
    for (const Case c : {Case{0.3f, true}, Case{0.6f, false}}) {
        GameObject& ground = floor();
        // Spans z from 1 to 7 with its top at `c.ledge`. The capsule's radius is 0.5, so a walker
        // that can't climb is stopped at about z = 0.5.
        GameObject& ledge = box("Ledge", {0.0f, c.ledge * 0.5f, 4.0f}, {6.0f, c.ledge, 6.0f});
        CharacterController& walker = this->walker({0.0f, 0.05f, 0.0f});
        walk(walker, {0.0f, -0.1f, 0.0f}, 2);
        ASSERT_TRUE(walker.isGrounded());
        // Twenty steps of 0.15 make 3.0 forward if nothing blocks them, which leaves some slack
        // for the 2.5 expected below. The small downward part keeps the walker pressed to the
        // ground.
        walk(walker, {0.0f, -0.05f, 0.15f}, 20);
        if (c.climbs) {
            EXPECT_GT(walker.gameObject().position().z, 2.5f);
            EXPECT_NEAR(walker.bottom().y, c.ledge, 0.05f);
            EXPECT_TRUE(walker.isGrounded());
        } else {
            EXPECT_LT(walker.gameObject().position().z, 0.55f);
            EXPECT_NEAR(walker.bottom().y, 0.0f, 0.05f);
            EXPECT_TRUE(walker.collisionFlags().sides);
        }
        for (GameObject* o : {&ground, &ledge, &walker.gameObject()})
            engine_.destroy(*o);
        frames(1);
    }
}

TEST_F(CharacterControllerTest, SlidingAlongAWallKeepsTheParallelPart) {
    floor();
    // The near face is at x = 1, so a capsule of radius 0.5 can get no further than x = 0.5.
    box("Wall", {1.5f, 1.0f, 0.0f}, {1.0f, 4.0f, 40.0f});
    CharacterController& walker = this->walker({0.0f, 0.05f, 0.0f});
    walk(walker, {0.0f, -0.1f, 0.0f}, 2);
    walk(walker, {0.1f, -0.05f, 0.1f}, 20);
    const Vec3 at = walker.gameObject().position();
    EXPECT_GT(at.z, 1.9f) << "nearly all the motion along the wall survives";
    EXPECT_LE(at.x, 0.5f);
    EXPECT_GT(at.x, 0.4f);
    EXPECT_TRUE(walker.collisionFlags().sides);
    // 0.1 per frame of 0.02 seconds is 5 units per second along the wall. The part into the wall
    // was asked for but not travelled, so x stays near 0.
    EXPECT_NEAR(walker.velocity().z, 0.1f / kDt, 0.5f) << "velocity is the distance really moved per second";
    EXPECT_NEAR(walker.velocity().x, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, CrouchingLowersTheTopAndKeepsTheFeet) {
    floor();
    CharacterController& walker = this->walker({0.0f, 0.05f, 0.0f});
    walk(walker, {0.0f, -0.1f, 0.0f}, 2);
    const float feet = walker.bottom().y;
    RayHit hit;
    // A ray from above finds the capsule's top as the physics world sees it, not just the values
    // stored in the controller.
    ASSERT_TRUE(world().raycast({0.0f, 5.0f, 0.0f}, -kUp, 10.0f, hit));
    EXPECT_NEAR(hit.point.y, feet + 2.0f, 0.01f);

    walker.setHeight(1.0f);
    // Height and centre must change together: a height of 1 around the old centre at 1 would lift
    // the bottom to 0.5. The ray below runs with no frame in between, so the world must already
    // know the new shape.
    walker.setCenter({0.0f, 0.5f, 0.0f});
    EXPECT_NEAR(walker.bottom().y, feet, 1e-4f);
    ASSERT_TRUE(world().raycast({0.0f, 5.0f, 0.0f}, -kUp, 10.0f, hit));
    EXPECT_NEAR(hit.point.y, feet + 1.0f, 0.01f);
    walk(walker, {0.0f, -0.1f, 0.0f}, 2);
    EXPECT_TRUE(walker.isGrounded());
    EXPECT_NEAR(walker.bottom().y, feet, 0.01f);
}

TEST_F(CharacterControllerTest, HeadroomUnderCeilings) {
    struct Case {
        float ceiling;
        bool standFits;
        bool rayStruck;  // the 2.2-unit ray up from the feet
    };
    // The roof's underside is at `ceiling`. At 2.1 the two answers part: a 2-unit capsule fits,
    // yet the 2.2-unit ray strikes, so a ray longer than the body is no substitute for the fit
    // test.
    for (const Case c : {Case{1.8f, false, true}, Case{2.1f, true, true}, Case{2.5f, true, false}}) {
        GameObject& ground = floor();
        GameObject& roof = box("Roof", {0.0f, c.ceiling + 0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
        CharacterController& walker = this->walker({0.0f, 0.05f, 0.0f});
        walker.setHeight(1.0f);
        walker.setCenter({0.0f, 0.5f, 0.0f});
        walk(walker, {0.0f, -0.1f, 0.0f}, 2);
        // Asked while the capsule is only 1 high: it tests a height the walker doesn't have yet.
        EXPECT_EQ(walker.capsuleFits(2.0f), c.standFits) << "ceiling at " << c.ceiling;
        EXPECT_TRUE(walker.capsuleFits(1.0f));
        RayHit hit;
        // The ray starts at the walker's own feet. The case at 2.5 expects no hit, so the walker's
        // capsule must not be reported either.
        EXPECT_EQ(world().raycast(walker.gameObject().position(), kUp, 2.2f, hit), c.rayStruck)
            << "ceiling at " << c.ceiling;
        for (GameObject* o : {&ground, &roof, &walker.gameObject()})
            engine_.destroy(*o);
        frames(1);
    }
}

TEST_F(CharacterControllerTest, JumpingIntoACeilingStopsBelowIt) {
    floor();
    box("Roof", {0.0f, 3.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
    CharacterController& walker = this->walker({0.0f, 0.05f, 0.0f});
    // The roof's underside is at 3. The second step would already put the head at 0.05 + 1.0 + 2 =
    // 3.05, so the later steps push against the roof.
    walk(walker, {0.0f, 0.5f, 0.0f}, 4);
    EXPECT_TRUE(walker.collisionFlags().above);
    EXPECT_FALSE(walker.isGrounded());
    EXPECT_NEAR(walker.bottom().y + 2.0f, 3.0f, 0.05f);
}

}  // namespace
}  // namespace sl::test
