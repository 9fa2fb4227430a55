/*
 * Checks the camera's arithmetic on points and boxes whose place in the view can be worked out by
 * hand, then the Camera behaviour's layer mask and its listing in the world. The culling tests
 * share one set-up: with a 90° view and a square aspect, the visible half-width at depth z is z
 * itself, so a box's x and z tell at once whether it is in. The projection tests divide by w and
 * compare with the clip borders at -1 and 1.
 */
#include <cmath>
#include <optional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "RenderTestSupport.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/CameraMath.hpp"

namespace sl {
namespace {

// Dividing by w turns clip coordinates into the range -1 to 1 that the tests compare with; p must
// not lie in the eye's own plane, where w is 0.
Vec3 project(const glm::mat4& m, const Vec3& p) {
    const Vec4 clip = m * Vec4(p, 1.0f);
    return Vec3(clip) / clip.w;
}

struct BoxCase {
    const char* name;
    Vec3 low;
    Vec3 high;
    bool mayBeSeen;
};

class BoxInViewTest : public ::testing::TestWithParam<BoxCase> {};

// An eye at the origin looking along +z with a 90° view, 100 m deep.
TEST_P(BoxInViewTest, OnlyABoxWhollyPastOneSideOfTheViewIsOut) {
    const glm::mat4 viewProjection =
        perspectiveProjection(90.0f, 1.0f, 0.1f, 100.0f) * viewMatrix(Vec3(0.0f), Quat(1, 0, 0, 0));
    EXPECT_EQ(boxMayBeSeen(viewProjection, GetParam().low, GetParam().high), GetParam().mayBeSeen);
}

// PastTheLeftEdge ends at x = -8 while the view reaches only -7 at its far side, z = 7, so it is
// out; AcrossTheLeftEdge ends at -4 and is in. AroundTheEye has corners behind the eye, which must
// not count against it, and the floor has no thickness at all.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxInViewTest,
                         ::testing::Values(BoxCase{"Ahead", {-1, -1, 5}, {1, 1, 7}, true},
                                           BoxCase{"Behind", {-1, -1, -7}, {1, 1, -5}, false},
                                           BoxCase{"PastTheLeftEdge", {-20, -1, 5}, {-8, 1, 7}, false},
                                           BoxCase{"AcrossTheLeftEdge", {-20, -1, 5}, {-4, 1, 7}, true},
                                           BoxCase{"AroundTheEye", {-50, -1, -50}, {50, 1, 50}, true},
                                           BoxCase{"BeyondTheFarPlane", {-1, -1, 120}, {1, 1, 130}, false},
                                           BoxCase{"FlatFloorBelowAhead", {-10, -2, 2}, {10, -2, 30}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VolumeCase {
    const char* name;
    Vec3 low;
    Vec3 high;
    std::optional<float> distance;  ///< nothing: the camera shows none of it
};

class ViewVolumeTest : public ::testing::TestWithParam<VolumeCase> {};

// The same eye and view, with everything past 60 m hidden in fog.
TEST_P(ViewVolumeTest, KeepsWhatMayShowWithItsNearestDistance) {
    // The eye's position is given beside the matrix because the distance is measured from it to
    // the nearest point of the box, not along the view axis.
    const ViewVolume view{perspectiveProjection(90.0f, 1.0f, 0.1f, 100.0f) * viewMatrix(Vec3(0.0f), Quat(1, 0, 0, 0)),
                          Vec3(0.0f), 60.0f};
    const std::optional<float> distance = view.distanceIfSeen(GetParam().low, GetParam().high);
    // Both hold a value or neither does once this has passed, which the two dereferences below
    // rely on.
    ASSERT_EQ(distance.has_value(), GetParam().distance.has_value());
    if (distance) {
        EXPECT_NEAR(*distance, *GetParam().distance, 1e-4f);
    }
}

// The nearest point of LargeWithItsMiddleOutside is (-9, 0, 10), at √181 = 13.45 m, and it is seen
// because the view reaches x = -10 there. AroundTheEye contains the eye, hence 0. WhollyInTheFog
// lies short of the 100 m far plane, so only the 60 m limit can drop it.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ViewVolumeTest,
    ::testing::Values(VolumeCase{"Ahead", {-1, -1, 5}, {1, 1, 7}, 5.0f},
                      VolumeCase{"AroundTheEye", {-1, -1, -1}, {1, 1, 1}, 0.0f},
                      VolumeCase{"JustInsideTheRightEdge", {4.9f, -1, 5}, {6, 1, 6}, glm::length(Vec3(4.9f, 0, 5))},
                      // A long wall whose middle lies far out to the left still shows its end.
                      VolumeCase{"LargeWithItsMiddleOutside", {-60, -1, 10}, {-9, 1, 11}, glm::length(Vec3(9, 0, 10))},
                      VolumeCase{"Behind", {-1, -1, -7}, {1, 1, -5}, std::nullopt},
                      VolumeCase{"AcrossTheFogEnd", {-1, -1, 59}, {1, 1, 70}, 59.0f},
                      VolumeCase{"WhollyInTheFog", {-1, -1, 61}, {1, 1, 70}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacedBox, HoldsEveryCornerOfATurnedAndScaledBox) {
    // Read from the right: the box is scaled, then turned about y, then moved. Its x range is
    // therefore 3 ± 1.06, while y keeps its ±0.5.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), Vec3(3, 0, 0)) * glm::mat4_cast(quatFromEuler({0, 45, 0})) *
                            glm::scale(glm::mat4(1.0f), Vec3(2, 1, 1));
    const auto [low, high] = placedBox(model, Vec3(-0.5f), Vec3(0.5f));
    // The 2 × 1 footprint turned 45° reaches (2 + 1) / 2 / √2 · 2 = 1.06 m either side in x and z.
    const float reach = 1.5f / std::sqrt(2.0f);
    EXPECT_NEAR(low.x, 3 - reach, 1e-4f);
    EXPECT_NEAR(high.x, 3 + reach, 1e-4f);
    EXPECT_NEAR(low.z, -reach, 1e-4f);
    EXPECT_NEAR(high.z, reach, 1e-4f);
    EXPECT_NEAR(low.y, -0.5f, 1e-4f);
    EXPECT_NEAR(high.y, 0.5f, 1e-4f);
}

TEST(Projection, NearAndFarPlanesAndTheFieldOfViewEdgeMapToTheClipBorders) {
    const float fov = 60.0f;
    const float aspect = 16.0f / 9.0f;
    const glm::mat4 p = perspectiveProjection(fov, aspect, 0.1f, 100.0f);
    EXPECT_NEAR(project(p, {0, 0, 0.1f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(project(p, {0, 0, 100.0f}).z, 1.0f, 1e-4f);
    const float d = 7.0f;
    // Half the view's height at distance d: 7 · tan 30° = 4.04. The angle is thus the vertical
    // one, and the half-width is that times the aspect, 7.18.
    const float edge = d * std::tan(glm::radians(fov * 0.5f));
    EXPECT_NEAR(project(p, {0, edge, d}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(project(p, {edge * aspect, 0, d}).x, 1.0f, 1e-4f);
    // A narrower field of view (aiming) magnifies: the same point moves outwards.
    const glm::mat4 zoomed = perspectiveProjection(30.0f, aspect, 0.1f, 100.0f);
    // The point sits at 0.5 in the 60° view and at tan 30° / 2 / tan 15° = 1.08 in the 30° view.
    EXPECT_GT(project(zoomed, {0, edge * 0.5f, d}).y, project(p, {0, edge * 0.5f, d}).y);
}

// The first matrix has zero for everything; the second has an angle past 180°, a negative aspect
// and a near plane beyond the far one. No element may become infinite or NaN.
TEST(Projection, DegenerateValuesStayFinite) {
    for (const glm::mat4& p :
         {perspectiveProjection(0.0f, 0.0f, 0.0f, 0.0f), perspectiveProjection(400.0f, -1.0f, 5.0f, 1.0f)})
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                EXPECT_TRUE(std::isfinite(p[c][r]));
}

// Turning right by 90° from the default +z leaves the eye looking along +x, so a point 5 m further
// along x must land at z = 5 in view space, once the eye's own position is taken off.
TEST(View, PutsWhatTheEyeFacesStraightAheadOnItsAxis) {
    const Vec3 eye{1, 2, 3};
    const Quat yawRight = quatFromEuler({0, 90, 0});  // looks along +x
    const glm::mat4 v = viewMatrix(eye, yawRight);
    EXPECT_NEAR(glm::distance(Vec3(v * Vec4(eye + Vec3(5, 0, 0), 1)), Vec3(0, 0, 5)), 0.0f, 1e-4f);
    // Up stays up; what lies to the eye's right (-z after a right turn) has positive x.
    EXPECT_NEAR(glm::distance(Vec3(v * Vec4(eye + Vec3(0, 1, 0), 1)), Vec3(0, 1, 0)), 0.0f, 1e-4f);
    EXPECT_GT((v * Vec4(eye + Vec3(0, 0, -1), 1)).x, 0.5f);
}

using CameraTest = test::RenderScene;

TEST_F(CameraTest, CullingMaskPicksLayersAndCamerasListWhileEnabled) {
    GameObject& o = engine_->createObject("Weapon Camera");
    auto& camera = engine_->addBehaviour<Camera>(o);
    setField(camera, "cullingMask", 1 << 8);
    EXPECT_TRUE(camera.seesLayer(8));
    // 7 and 9 catch a mask that is off by one bit. 32 and -1 have no bit in a 32-bit mask and must
    // be refused rather than used as shift counts.
    for (int layer : {0, 7, 9, 31, 32, -1})
        EXPECT_FALSE(camera.seesLayer(layer)) << layer;
    // -1 sets all 32 bits, including the sign bit that stands for layer 31.
    setField(camera, "cullingMask", -1);
    EXPECT_TRUE(camera.seesLayer(31));

    ASSERT_EQ(world_.cameras.items().size(), 1u);
    o.setActive(false);
    EXPECT_TRUE(world_.cameras.items().empty());
    o.setActive(true);
    engine_->destroy(o);
    // The list is read only after a frame has run, so the test doesn't ask that destroy takes
    // effect at once.
    engine_->step(0.02);
    EXPECT_TRUE(world_.cameras.items().empty());
}

}  // namespace
}  // namespace sl
