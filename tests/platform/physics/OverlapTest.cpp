// Overlap queries: which colliders a ball or a turned box touches, through masks and triggers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace sl::test {
namespace {

// A fixed scene shared by the overlap tests, built anew for each of them, and a helper that turns
// a query's result into one comparable string.
class OverlapTest : public PhysicsTest {
protected:
    // Two 2 m crates side by side along x (faces at x = +-1 and x = 3..5), a trigger ball of radius 1
    // at z = 5, a floor mesh at y = -3 and the player's capsule (radius 0.5) standing at z = -6.
    OverlapTest() {
        box("Crate", Vec3(0.0f), Vec3(2.0f));
        box("Enemy", {4.0f, 0.0f, 0.0f}, Vec3(2.0f), Vec3(0.0f), kEnemyLayer);
        GameObject& zone = engine_.createObject("Zone");
        zone.setPosition({0.0f, 0.0f, 5.0f});
        auto& ball = engine_.addBehaviour<SphereCollider>(zone);
        ball.setRadius(1.0f);
        ball.setTrigger(true);
        GameObject& floor = engine_.createObject("Floor");
        floor.setActive(false);  // until it has its triangles
        floor.setPosition({0.0f, -3.0f, 0.0f});
        floor.setLocalScale({40.0f, 1.0f, 40.0f});
        engine_.addBehaviour<MeshCollider>(floor).setMesh(MeshKind::Plane);
        floor.setActive(true);
        walker({0.0f, 0.0f, -6.0f});
        frames(1);
    }
    // The names of what was found, sorted, comma-separated; a name found twice shows twice.
    static std::string names(const std::vector<Collider*>& found) {
        std::vector<std::string> list;
        for (const Collider* c : found)
            list.push_back(c->gameObject().name());
        // Makes the comparison independent of the order in which the world reports colliders.
        std::sort(list.begin(), list.end());
        std::string joined;
        for (const std::string& n : list)
            joined += (joined.empty() ? "" : ",") + n;
        return joined;
    }
};

TEST_F(OverlapTest, BallFindsWhatItTouchesThroughMaskAndTriggerChoice) {
    struct Case {
        const char* what;
        Vec3 center;
        float radius;
        LayerMask mask;
        TriggerHits triggers;
        const char* expected;
    };
    // All layers but one: the enemy layer's bit is turned off by inverting its mask.
    const LayerMask noEnemies{~layerBit(kEnemyLayer).bits};
    // The crates' facing sides are at x = 1 and x = 3, so a ball at x = 2 reaches both with radius
    // 1.5 and neither with 0.9. The corner row tells a true distance test from one on bounds: the
    // ball is 0.8 away on two axes, which is about 1.13 from the corner and beyond its radius of
    // 1. At the capsule the gap is 1.2 - 0.5 = 0.7, between the radii 0.8 and 0.6. A ball with no
    // radius finds nothing, even inside a crate.
    const Case cases[] = {
        {"between the crates", {2.0f, 0.0f, 0.0f}, 1.5f, kAllLayers, TriggerHits::Skip, "Crate,Enemy"},
        {"the mask leaves the enemy out", {2.0f, 0.0f, 0.0f}, 1.5f, noEnemies, TriggerHits::Skip, "Crate"},
        {"just short of both faces", {2.0f, 0.0f, 0.0f}, 0.9f, kAllLayers, TriggerHits::Skip, ""},
        {"inside a crate, touching no face", Vec3(0.0f), 0.2f, kAllLayers, TriggerHits::Skip, "Crate"},
        {"near the trigger, triggers skipped", {0.0f, 0.0f, 3.5f}, 1.0f, kAllLayers, TriggerHits::Skip, ""},
        {"near the trigger, triggers wanted", {0.0f, 0.0f, 3.5f}, 1.0f, kAllLayers, TriggerHits::Include, "Zone"},
        {"past a crate's corner", {1.8f, 1.8f, 0.0f}, 1.0f, kAllLayers, TriggerHits::Skip, ""},
        {"onto the floor mesh", {0.0f, -2.5f, 10.0f}, 1.0f, kAllLayers, TriggerHits::Skip, "Floor"},
        {"onto the player's capsule", {1.2f, 1.0f, -6.0f}, 0.8f, kAllLayers, TriggerHits::Skip, "Walker"},
        {"just short of the capsule's round side", {1.2f, 1.0f, -6.0f}, 0.6f, kAllLayers, TriggerHits::Skip, ""},
        {"everything, each once", Vec3(0.0f), 20.0f, kAllLayers, TriggerHits::Include, "Crate,Enemy,Floor,Walker,Zone"},
        {"no radius", Vec3(0.0f), 0.0f, kAllLayers, TriggerHits::Include, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(world().overlapSphere(c.center, c.radius, c.mask, c.triggers)), c.expected) << c.what;
}

TEST_F(OverlapTest, BoxFindsWhatItTouchesAsItIsTurned) {
    struct Case {
        const char* what;
        Vec3 center;
        // Half the size along the box's own axes, before it is turned.
        Vec3 halfExtents;
        Vec3 euler;
        const char* expected;
    };
    // A plank 6 long, 0.4 thin, between the crate (z up to 1) and the trigger (z from 4).
    const Case cases[] = {
        {"lying across x, between the crate and the zone", {0.0f, 0.0f, 2.5f}, {3.0f, 0.5f, 0.2f}, Vec3(0.0f), ""},
        {"turned to run along z, into the crate", {0.0f, 0.0f, 2.5f}, {3.0f, 0.5f, 0.2f}, {0.0f, 90.0f, 0.0f}, "Crate"},
        {"turned half way, toward the enemy crate",
         {2.0f, 0.0f, 2.5f},
         {2.5f, 0.5f, 0.2f},
         {0.0f, 45.0f, 0.0f},
         "Enemy"},
        {"flat on the floor", {0.0f, -2.9f, 10.0f}, {1.0f, 0.2f, 1.0f}, Vec3(0.0f), "Floor"},
        {"no thickness", Vec3(0.0f), {1.0f, 0.0f, 1.0f}, Vec3(0.0f), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(world().overlapBox(c.center, c.halfExtents, quatFromEuler(c.euler), kAllLayers)), c.expected)
            << c.what;
}

TEST_F(OverlapTest, ObjectsThatLeftTheWorldAreNotFound) {
    // No frame runs before the query below: an object switched off must be gone from the results
    // at once.
    engine_.find("Enemy")->setActive(false);
    EXPECT_EQ(names(world().overlapSphere({2.0f, 0.0f, 0.0f}, 1.5f, kAllLayers)), "Crate");
    engine_.find("Crate")->setPosition({0.0f, 10.0f, 0.0f});
    // After a move the test steps the engine once before it asks again. The crate is then far
    // above the ball, and the enemy is still switched off, so nothing is left to find.
    frames(1);
    EXPECT_EQ(names(world().overlapSphere({2.0f, 0.0f, 0.0f}, 1.5f, kAllLayers)), "") << "the moved crate";
}

}  // namespace
}  // namespace sl::test
