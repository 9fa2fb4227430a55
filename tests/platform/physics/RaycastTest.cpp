// Ray casts: which layers a mask lets through, what a hit reports, and colliders leaving the world.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace sl::test {
namespace {

// Casts rays from known points at boxes, spheres and meshes whose faces lie at easily worked
// distances, and checks which object stops the ray and what the hit says. Most scenes share two
// walls one metre thick, with front faces at z = 4.5 and 9.5, and the struck helper reduces a cast
// along +z to a name. Later tests cover the layer table: reading it from JSON, the path named by
// each fault, and its effect on walking capsules but not on rays.
class RaycastTest : public PhysicsTest {
protected:
    // Two walls across the +z axis: an enemy-layer one at z = 5, a default one at z = 10.
    void twoWalls() {
        box("Near", {0.0f, 0.0f, 5.0f}, {4.0f, 4.0f, 1.0f}, Vec3(0.0f), kEnemyLayer).setTag("Enemy");
        box("Far", {0.0f, 0.0f, 10.0f}, {4.0f, 4.0f, 1.0f});
        frames(1);
    }
    std::string struck(LayerMask mask, float length = 100.0f) {
        RayHit hit;
        return world().raycast(Vec3(0.0f), kForward, length, hit, mask) ? hit.name : "nothing";
    }
};

TEST_F(RaycastTest, MaskDecidesWhichLayersStopTheRay) {
    twoWalls();
    struct Case {
        LayerMask mask;
        float length;
        const char* expected;
    };
    // Clearing only the enemy bit lets the ray through to Far, while an empty mask stops at
    // nothing. The last case ends at z = 4, half a metre short of the near face at 4.5.
    const Case cases[] = {
        {kAllLayers, 100.0f, "Near"},
        {LayerMask{~layerBit(kEnemyLayer).bits}, 100.0f, "Far"},
        {layerBit(kEnemyLayer), 100.0f, "Near"},
        {LayerMask{}, 100.0f, "nothing"},
        {kAllLayers, 4.0f, "nothing"},  // too short to reach the near wall
    };
    for (const Case& c : cases)
        EXPECT_EQ(struck(c.mask, c.length), c.expected) << "mask " << c.mask.bits << ", length " << c.length;
}

TEST_F(RaycastTest, IgnoreRaycastLayerAndTriggersLetTheDefaultRayPass) {
    twoWalls();
    box("Glass", {0.0f, 0.0f, 2.0f}, {4.0f, 4.0f, 0.2f}, Vec3(0.0f), kIgnoreRaycastLayer);
    engine_.addBehaviour<SphereCollider>(engine_.createObject("Zone")).setTrigger(true);
    engine_.find("Zone")->setPosition({0.0f, 0.0f, 3.0f});
    // The zone was moved after its collider was added, so a frame runs first to bring the collider
    // along. Glass and Zone then both stand in front of Near, and a ray stopped by either would
    // not report it.
    frames(1);
    EXPECT_EQ(struck(kRaycastLayers), "Near");
    EXPECT_EQ(struck(layerBit(kIgnoreRaycastLayer)), "Glass");
    EXPECT_FALSE(kRaycastLayers.contains(kIgnoreRaycastLayer));
    EXPECT_TRUE(kRaycastLayers.contains(0));
}

TEST_F(RaycastTest, HitReportsPointNormalDistanceAndTheObject) {
    twoWalls();
    RayHit hit;
    // The direction is three units long on purpose: the distance must come out as 4.5 metres, not
    // as 1.5 multiples of the given vector.
    ASSERT_TRUE(world().raycast({1.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 3.0f}, 50.0f, hit));
    GameObject* near = engine_.find("Near");
    EXPECT_NEAR(hit.point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(hit.name, "Near");
    EXPECT_EQ(hit.tag, "Enemy");
    EXPECT_EQ(hit.gameObject.get(), near);
    EXPECT_EQ(hit.collider, near->getComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The same wall now gets a body, so the hit must name it where it reported null before. Being
    // kinematic, it does not fall out of the ray's way.
    auto& body = engine_.addBehaviour<Rigidbody>(*near);
    body.setKinematic(true);
    ASSERT_TRUE(world().raycast(Vec3(0.0f), kForward, 50.0f, hit));
    EXPECT_EQ(hit.rigidbody, &body);
}

TEST_F(RaycastTest, RaycastFirstPassesThroughWhatItIsToldAndStopsAtTheNearestOfTheRest) {
    // The farthest wall is made first, so the order Bullet reports hits in is not the distance.
    box("Back", {0.0f, 0.0f, 15.0f}, {4.0f, 4.0f, 1.0f});
    twoWalls();
    struct Case {
        std::set<std::string> passed;
        const char* expected;
    };
    const Case cases[] = {
        {{}, "Near"},
        {{"Far"}, "Near"},  // passing a farther wall leaves the nearer one
        {{"Near"}, "Far"},  // the next behind a passed wall, not the farthest
        {{"Near", "Far"}, "Back"},
        {{"Near", "Far", "Back"}, "nothing"},
    };
    for (const Case& c : cases) {
        // Returning true tells the cast to go on past that object; the first one answered with
        // false is kept.
        const auto passes = [&](const GameObject& struck) { return c.passed.contains(struck.name()); };
        RayHit hit;
        const bool found = world().raycastFirst(Vec3(0.0f), kForward, 100.0f, hit, kAllLayers, passes);
        EXPECT_EQ(found ? hit.name : "nothing", c.expected) << c.passed.size() << " walls passed";
    }
    RayHit hit;
    ASSERT_TRUE(world().raycastFirst(Vec3(0.0f), kForward, 100.0f, hit, kAllLayers,
                                     [](const GameObject& struck) { return struck.name() == "Near"; }));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f) << "the distance is the kept hit's";
    // The predicate passes over nothing, so only the zero direction can make this cast fail. It
    // must return false even though three walls stand in the world.
    EXPECT_FALSE(world().raycastFirst(Vec3(0.0f), Vec3(0.0f), 100.0f, hit, kAllLayers, [](const GameObject&) {
        return false;
    })) << "a ray with no direction";
}

TEST_F(RaycastTest, ColliderFollowsItsObjectAndScale) {
    GameObject& wall = box("Wall", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
    frames(1);
    wall.setPosition({0.0f, 0.0f, 8.0f});
    wall.setLocalScale({1.0f, 1.0f, 4.0f});
    // The front face ends up at 8 - 4 / 2 = 6. Following the move alone would give 7.5 and the
    // scale alone 3, so the one distance checks both.
    frames(1);
    RayHit hit;
    ASSERT_TRUE(world().raycast(Vec3(0.0f), kForward, 100.0f, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
}

TEST_F(RaycastTest, DestroyedOrHiddenObjectsNoLongerStopRays) {
    twoWalls();
    GameObject& near = *engine_.find("Near");
    near.setActive(false);
    // No frame runs between switching the object and casting: hiding and showing must reach the
    // world at once.
    EXPECT_EQ(struck(kAllLayers), "Far");
    near.setActive(true);
    EXPECT_EQ(struck(kAllLayers), "Near");
    engine_.destroy(near);
    // Destruction waits for the end of the frame, so the wall is gone only after this call. The
    // near reference dangles from here on and must not be used again.
    frames(1);
    EXPECT_EQ(struck(kAllLayers), "Far");
}

TEST_F(RaycastTest, MeshRampIsStruckOnItsSlope) {
    GameObject& ramp = engine_.createObject("Ramp");
    ramp.setLocalScale({2.0f, 2.0f, 2.0f});
    MeshCollider& mesh = engine_.addBehaviour<MeshCollider>(ramp);
    frames(1);
    RayHit hit;
    EXPECT_FALSE(world().raycast({0.0f, 5.0f, 0.0f}, -kUp, 10.0f, hit)) << "an empty triangle list is not in the world";
    // At double scale the triangle rises from y = 0 at z = -2 to y = 2 at z = 2. The ray comes
    // down at z = 0.5, which gives 2 * (0.5 + 2) / 4 = 1.25. Its x of -0.5 matters too, since the
    // triangle covers only the half where x is not above z.
    mesh.setTriangles({{-1, 0, -1}, {-1, 1, 1}, {1, 1, 1}});
    ASSERT_TRUE(world().raycast({-0.5f, 5.0f, 0.5f}, -kUp, 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.25f, 1e-3f) << "the triangle at double scale";
    EXPECT_GT(hit.normal.y, 0.0f);

    // Replaces the hand-made triangle on the same collider. The doubled ramp climbs 45 degrees
    // towards +z, from y = 0 at z = -1 to y = 2 at z = 1, so its normal leans back towards -z.
    mesh.setMesh(MeshKind::Ramp);
    ASSERT_TRUE(world().raycast({0.0f, 5.0f, 0.0f}, -kUp, 10.0f, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f) << "half way up the doubled ramp";
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
    ASSERT_TRUE(world().raycast({0.0f, 1.0f, 5.0f}, -kForward, 10.0f, hit));
    EXPECT_NEAR(hit.point.z, 1.0f, 1e-3f) << "the back wall";
}

TEST(PhysicsLayersTest, ContentFileNamesLayersAndPairs) {
    const PhysicsLayers layers = PhysicsSystem::loadLayers(STRIKELINE_CONTENT_DIR);
    EXPECT_EQ(layers.layerOf("Ignore Raycast"), kIgnoreRaycastLayer);
    EXPECT_EQ(layers.name(0), "Default");
    const int pickup = layers.layerOf("Pickup");
    // Stops the test before a negative layer number is handed to collides. The pair is then asked
    // for in both orders because the table has to be symmetric.
    ASSERT_GE(pickup, 0);
    EXPECT_FALSE(layers.collides(pickup, layers.layerOf("Enemy")));
    EXPECT_FALSE(layers.collides(layers.layerOf("Enemy"), pickup));
    EXPECT_TRUE(layers.collides(pickup, 0));
}

TEST(PhysicsLayersTest, FaultsNameTheJsonPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Each path leads to the value at fault, not just to its section. When A and B both claim
    // layer 3, the second is blamed; an unknown name in a pair is located by its index, and a pair
    // of the wrong length by the pair itself.
    const Case cases[] = {
        {R"({"layers": {"Player": 32}})", "/layers/Player"},
        {R"({"layers": {"Player": "8"}})", "/layers/Player"},
        {R"({"layers": {"A": 3, "B": 3}})", "/layers/B"},
        {R"({"ignoredPairs": [["Default", "Nowhere"]]})", "/ignoredPairs/0/1"},
        {R"({"ignoredPairs": [["Default"]]})", "/ignoredPairs/0"},
        {R"({"layer": {}})", "/layer"},
    };
    for (const Case& c : cases) {
        try {
            PhysicsLayers::fromJson(Json::parse(c.json), "content/physics.json");
            // Reached only when nothing was thrown; without it an accepted fault would pass
            // unnoticed. The failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "content/physics.json");
            EXPECT_EQ(e.jsonPath(), c.path) << c.json;
        }
    }
}

// The matrix keeps layers apart for the character capsule; rays ignore it.
class LayerMatrixTest : public PhysicsTest {
protected:
    // Static because the result is passed to the base constructor, before the fixture's own part
    // exists.
    static PhysicsLayers apart() {
        PhysicsLayers layers;
        layers.setCollides(8, kEnemyLayer, false);
        return layers;
    }
    LayerMatrixTest() : PhysicsTest(apart()) {}
};

TEST_F(LayerMatrixTest, CapsuleWalksThroughALayerItDoesNotCollideWith) {
    floor();
    box("EnemyWall", {0.0f, 1.0f, 2.0f}, {4.0f, 2.0f, 0.5f}, Vec3(0.0f), kEnemyLayer);
    box("Wall", {3.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 0.5f});
    CharacterController& ghost = walker({0.0f, 0.05f, 0.0f}, 8);
    CharacterController& solid = walker({3.0f, 0.05f, 0.0f}, 8);
    // Twenty moves of 0.2 ask for 4 metres. Both walkers are on layer 8, so only the layer of the
    // wall ahead differs: ghost must get past z = 3.5, while solid is held before the face at 2 -
    // 0.25 = 1.75. The small downward part keeps them pressed to the floor.
    walk(ghost, {0.0f, -0.05f, 0.2f}, 20);
    walk(solid, {0.0f, -0.05f, 0.2f}, 20);
    EXPECT_GT(ghost.gameObject().position().z, 3.5f);
    EXPECT_LT(solid.gameObject().position().z, 1.3f);
    RayHit hit;
    EXPECT_TRUE(world().raycast({0.0f, 1.0f, 0.0f}, kForward, 5.0f, hit, layerBit(kEnemyLayer)));
}

}  // namespace
}  // namespace sl::test
