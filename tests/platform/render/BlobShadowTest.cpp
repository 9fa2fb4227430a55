/*
 * Places an object above known ground, runs two frames and compares the blob's opacity, ground
 * point and normal with a table. The expected opacities follow 0.6 · (1 - height / 2), where
 * height is the distance from the object's position down to the ground. The fixture builds the
 * floor and platform before each case, and the case then adds its own object.
 */
#include <gtest/gtest.h>

#include "platform/data/PlainReader.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"
#include "platform/render/BlobShadow.hpp"

namespace sl {
namespace {

struct BlobCase {
    const char* name;
    Vec3 position;  ///< of the object casting the blob
    // Gives the object a 1 m box around its position, which the search for the ground must pass
    // over.
    bool ownCollider;
    float groundHeight;  ///< where the blob should lie
    float opacity;       ///< with a strength of 0.6 and a fade height of 2
};

// A floor whose top is at 0.5 and a platform beside it whose top is at 1.5.
class BlobShadowTest : public test::PhysicsTest, public ::testing::WithParamInterface<BlobCase> {
protected:
    BlobShadowTest() {
        floor(0.5f);
        box("Platform", {5, 1, 0}, {2, 1, 2});
    }
};

TEST_P(BlobShadowTest, LiesOnTheGroundBelowAndFadesWithHeight) {
    const BlobCase& c = GetParam();
    GameObject& thing = engine_.createObject("Thing");
    // Kept inactive until the collider, the blob and both fields are in place, so that the blob
    // first becomes active fully set up.
    thing.setActive(false);
    thing.setPosition(c.position);
    if (c.ownCollider) engine_.addBehaviour<BoxCollider>(thing).setSize(Vec3(1.0f));
    auto& blob = engine_.addBehaviour<BlobShadow>(thing);
    PlainReader reader("test", classes_);
    blob.classInfo().field("strength")->read(blob, 0.6f, reader);
    blob.classInfo().field("fadeHeight")->read(blob, 2.0f, reader);
    thing.setActive(true);
    frames(2);
    EXPECT_NEAR(blob.opacity(), c.opacity, 1e-4f);
    // A blob faded out completely has nothing to draw, so its ground point isn't held to any
    // value.
    if (c.opacity == 0.0f) return;
    EXPECT_NEAR(blob.groundPoint().x, c.position.x, 1e-4f);
    EXPECT_NEAR(blob.groundPoint().y, c.groundHeight, 1e-4f);
    EXPECT_NEAR(blob.groundPoint().z, c.position.z, 1e-4f);
    EXPECT_NEAR(blob.groundNormal().y, 1.0f, 1e-4f);
}

// OnThePlatform stands at 2.0 over a top at 1.5: 0.6 · (1 - 0.5 / 2) = 0.45. Measured to the floor
// at 0.5 it would be 0.15, so the case also shows that the nearer surface wins.
INSTANTIATE_TEST_SUITE_P(Heights, BlobShadowTest,
                         ::testing::Values(BlobCase{"StandingOnTheFloor", {0, 0.5f, 0}, false, 0.5f, 0.6f},
                                           BlobCase{"AMetreUp", {0, 1.5f, 0}, false, 0.5f, 0.3f},
                                           BlobCase{"AtTheFadeHeight", {0, 2.5f, 0}, false, 0.5f, 0.0f},
                                           BlobCase{"OnThePlatform", {5, 2.0f, 0}, false, 1.5f, 0.45f},
                                           BlobCase{"UnderItsOwnCollider", {0, 1.0f, 0}, true, 0.5f, 0.45f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sl
