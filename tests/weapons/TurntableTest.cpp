// The turntable under a displayed weapon model: its own slow spin, the drag of a press on it, and
// the pad stick that stands in for a drag.

#include <glm/gtc/quaternion.hpp>

#include "WeaponTestSupport.hpp"
#include "platform/input/InputName.hpp"
#include "platform/physics/PointerPresser.hpp"
#include "weapons/WeaponPointHandler.hpp"

namespace sl::test {
namespace {

constexpr Vec2 kModelPixel{400.0f, 300.0f};  // the screen centre, where the model stands
constexpr Vec2 kBesidePixel{10.0f, 10.0f};   // a corner, clear of the model

class TurntableTest : public WeaponTest {
protected:
    TurntableTest() : model_(box("Model", {0.0f, 0.0f, 5.0f})) {
        camera_.viewportSize = {800.0f, 600.0f};
        frames(1);
    }
    WeaponPointHandler& turntable(const Json& fields) { return addAwake<WeaponPointHandler>(model_, fields); }
    void pointer(PointerEvent::Kind kind, const Vec2& at) {
        engine_.input().setPointer(at);
        presser_.handle(engine_, physics_.world(), camera_, PointerEvent{kind, 0, at, false});
    }
    /// The model has turned from `from` by Euler `degrees` in its own axes (printed as the turn it made).
    void expectTurnedBy(const Quat& from, const Vec3& degrees) {
        const Quat expected = from * quatFromEuler(degrees);
        const Vec3 reached = eulerFromQuat(glm::inverse(from) * model_.localRotation());
        EXPECT_NEAR(std::abs(glm::dot(model_.localRotation(), expected)), 1.0f, 1e-6f)
            << "turned to " << reached.x << ", " << reached.y << ", " << reached.z;
    }

    GameObject& model_;
    CameraView camera_;
    PointerPresser presser_;
};

TEST_F(TurntableTest, SpinsAboutItsOwnAxisWhileIdle) {
    // Tilted on its side, the model's own Y is the world's X: a turn in world axes would show here.
    model_.setLocalRotation(quatFromEuler({0.0f, 0.0f, 90.0f}));
    const Quat start = model_.localRotation();
    turntable({{"ObjectRotation", {0, 30, 0}}});
    seconds(1.0);
    expectTurnedBy(start, {0.0f, 18.0f, 0.0f});
}

struct DragCase {
    const char* what;
    Vec2 windowPixels;  // the pointer's move between two frames, y growing downwards
    float expectedYaw;
};

class TurntableDrag : public TurntableTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TurntableDrag, TurnsAboutItsOwnYByTheDrag) {
    turntable(Json::object());
    const Quat start = model_.localRotation();
    pointer(PointerEvent::Kind::Down, kModelPixel);
    frames(1);
    engine_.input().setPointer(kModelPixel + GetParam().windowPixels);
    frames(1);
    expectTurnedBy(start, {0.0f, GetParam().expectedYaw, 0.0f});
}

INSTANTIATE_TEST_SUITE_P(Drags, TurntableDrag,
                         ::testing::Values(DragCase{"right", {10.0f, 0.0f}, -10.0f},
                                           DragCase{"up", {0.0f, -10.0f}, -10.0f},
                                           DragCase{"right and down cancel", {10.0f, 10.0f}, 0.0f},
                                           DragCase{"left", {-10.0f, 0.0f}, 10.0f}),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(TurntableTest, AReleaseOutsideTheModelEndsTheDrag) {
    WeaponPointHandler& handler = turntable(Json::object());
    pointer(PointerEvent::Kind::Down, kModelPixel);
    frames(1);
    pointer(PointerEvent::Kind::Up, kBesidePixel);
    frames(1);
    EXPECT_FALSE(handler.rotating());
    const Quat released = model_.localRotation();
    engine_.input().setPointer(kModelPixel);
    frames(1);
    expectTurnedBy(released, Vec3(0.0f));
}

TEST_F(TurntableTest, ThePadStickTurnsItOnlyWhileNoPressIsUnderWay) {
    turntable({{"stickTurnRate", 90}});
    const Quat start = model_.localRotation();
    engine_.input().setAxis(inputs::TurnX, 1.0f);
    seconds(1.0);
    expectTurnedBy(start, {0.0f, -90.0f, 0.0f});

    pointer(PointerEvent::Kind::Down, kModelPixel);
    const Quat pressed = model_.localRotation();
    seconds(1.0);
    expectTurnedBy(pressed, Vec3(0.0f));
}

}  // namespace
}  // namespace sl::test
