#include "ColliderPresses.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"

namespace sl {
namespace {

// The pointer id of scripted presses, apart from the mouse (0) and fingers (their own ids).
constexpr std::int64_t kScriptedPointer = -1;

}  // namespace

std::optional<CameraView> ColliderPresses::mainView() const {
    const RenderWorld* world = engine_.service<RenderWorld>();
    if (!world) return std::nullopt;
    // Cameras draw in rising depth, equals in the order they were enabled; each that clears the
    // picture covers the ones before it.
    const Camera* main = nullptr;
    for (const Camera* camera : world->cameras.items())
        if (!camera->clearDepthOnly() && (!main || camera->depth() >= main->depth())) main = camera;
    if (!main) return std::nullopt;
    const GameObject& eye = main->gameObject();
    return CameraView{eye.position(), eye.rotation(), main->fieldOfView(), viewport_};
}

bool ColliderPresses::pass(const PointerEvent& event) {
    const PhysicsWorld* world = engine_.service<PhysicsWorld>();
    if (!world) return false;
    const std::optional<CameraView> view = mainView();
    // A release casts no ray: it ends the press where that started, camera or not.
    if (!view && event.kind == PointerEvent::Kind::Down) return false;
    return presser_.handle(engine_, *world, view.value_or(CameraView{}), event);
}

void ColliderPresses::route(const PointerEvent& event, bool takenByUi) {
    if (!takenByUi || event.kind == PointerEvent::Kind::Up) pass(event);
}

bool ColliderPresses::pressStart(const Vec2& screenPoint) {
    const Vec2 pixel = screenPoint * viewport_;
    // A behaviour that follows a drag reads the pointer from its press start on.
    engine_.input().setPointer(pixel);
    return pass({PointerEvent::Kind::Down, kScriptedPointer, pixel, true});
}

void ColliderPresses::pressEnd() {
    pass({PointerEvent::Kind::Up, kScriptedPointer, engine_.input().pointer(), true});
}

}  // namespace sl
