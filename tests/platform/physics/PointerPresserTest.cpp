// Presses from the pointer: the ray through a pixel, and press start and end on the struck object.

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestSupport.hpp"
#include "platform/physics/PointerPresser.hpp"

namespace sl::test {
namespace {

// Puts two boxes in front of a camera, feeds pointer events through one presser and reads back the
// static log of calls that reached the boxes. The constructor clears that log because it outlives
// each fixture. Target stands straight ahead and Side 45 degrees to the right; at 800 by 600 with
// a 90 degree vertical field, the view reaches 1 up and 4/3 sideways per unit of depth.
class PointerPresserTest : public PhysicsTest {
protected:
    PointerPresserTest() {
        registerClass<PressLog>(classes_);
        PressLog::calls.clear();
        engine_.addBehaviour<PressLog>(box("Target", {0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}));
        engine_.addBehaviour<PressLog>(box("Side", {10.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}));
        frames(1);
        camera_.viewportSize = {800.0f, 600.0f};
        camera_.verticalFovDegrees = 90.0f;
    }
    void pointer(PointerEvent::Kind kind, Vec2 at, std::int64_t id = 0) {
        presser_.handle(engine_, world(), camera_, PointerEvent{kind, id, at, false});
    }

    CameraView camera_;
    PointerPresser presser_;
};

TEST_F(PointerPresserTest, ScreenCentreAndCornersGiveTheFrustumsRays) {
    const Ray centre = screenPointToRay(camera_, {400.0f, 300.0f});
    EXPECT_NEAR(centre.direction.z, 1.0f, 1e-5f);
    const Ray top = screenPointToRay(camera_, {400.0f, 0.0f});
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 45.0f, 1e-3f);
    const Ray right = screenPointToRay(camera_, {800.0f, 300.0f});
    EXPECT_NEAR(right.direction.x / right.direction.z, 4.0f / 3.0f, 1e-4f);
}

TEST_F(PointerPresserTest, PressEndGoesToTheObjectThePressStartedOn) {
    pointer(PointerEvent::Kind::Down, {400.0f, 300.0f});
    // This ray crosses Side, as (700 - 400) / 400 * 4/3 = 1 means 45 degrees, yet Side must hear
    // nothing.
    pointer(PointerEvent::Kind::Move, {700.0f, 300.0f});
    pointer(PointerEvent::Kind::Up, {799.0f, 300.0f});
    EXPECT_EQ(PressLog::calls, (std::vector<std::string>{"Target.start", "Target.end"}));
}

TEST_F(PointerPresserTest, MissesAndStrayReleasesSendNothing) {
    pointer(PointerEvent::Kind::Down, {0.0f, 0.0f});
    pointer(PointerEvent::Kind::Up, {400.0f, 300.0f});
    // No press began with id 7, and the one with id 0 struck nothing, so neither release has an
    // object to notify.
    pointer(PointerEvent::Kind::Up, {400.0f, 300.0f}, 7);
    EXPECT_TRUE(PressLog::calls.empty());
}

TEST_F(PointerPresserTest, TwoFingersPressTwoObjects) {
    camera_.rotation = quatFromEuler({0.0f, 22.5f, 0.0f});
    // The camera already turns 22.5 degrees, so the pixel adds the other 22.5: 400 + 400 * 0.414 /
    // (4/3) is about 524.
    const float sideX = 400.0f + 400.0f * std::tan(glm::radians(22.5f)) / (4.0f / 3.0f);
    pointer(PointerEvent::Kind::Down, {sideX, 300.0f}, 1);
    camera_.rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    pointer(PointerEvent::Kind::Down, {400.0f, 300.0f}, 2);
    pointer(PointerEvent::Kind::Up, {0.0f, 0.0f}, 1);
    engine_.destroy(*engine_.find("Target"));
    frames(1);
    pointer(PointerEvent::Kind::Up, {0.0f, 0.0f}, 2);
    EXPECT_EQ(PressLog::calls, (std::vector<std::string>{"Side.start", "Target.start", "Side.end"}));
}

}  // namespace
}  // namespace sl::test
