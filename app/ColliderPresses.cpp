#include "ColliderPresses.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/UiSystem.hpp"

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
        if (!camera->clearDepthOnly() && !camera->drawsPicture() && (!main || camera->depth() >= main->depth()))
            main = camera;
    if (!main) return std::nullopt;
    const GameObject& eye = main->gameObject();
    return CameraView{eye.position(), eye.rotation(), main->fieldOfView(), viewport_};
}

std::optional<CameraView> ColliderPresses::pictureView(Vec2& pixel) const {
    UiSystem* ui = engine_.service<UiSystem>();
    const std::optional<PicturePoint> at = ui ? ui->pictureAt(pixel) : std::nullopt;
    const Camera* camera = at ? at->camera->getComponent<Camera>() : nullptr;
    const Bitmap* picture = camera ? camera->picture() : nullptr;
    if (!picture) return std::nullopt;
    // The picture is drawn at its own size and stretched onto the image: cast in its pixels.
    const Vec2 size(static_cast<float>(picture->width), static_cast<float>(picture->height));
    pixel = at->point * size;
    const GameObject& eye = camera->gameObject();
    return CameraView{eye.position(), eye.rotation(), camera->fieldOfView(), size};
}

bool ColliderPresses::pass(const PointerEvent& event, bool takenByUi) {
    const PhysicsWorld* world = engine_.service<PhysicsWorld>();
    if (!world) return false;
    // A release casts no ray: it ends the press where that started, camera or not.
    if (event.kind != PointerEvent::Kind::Down) return presser_.handle(engine_, *world, CameraView{}, event);
    PointerEvent down = event;
    std::optional<CameraView> view = pictureView(down.position);
    if (!view && !takenByUi) view = mainView();
    return view && presser_.handle(engine_, *world, *view, down);
}

void ColliderPresses::route(const PointerEvent& event, bool takenByUi) {
    pass(event, takenByUi);
}

bool ColliderPresses::pressStart(const Vec2& screenPoint) {
    const Vec2 pixel = screenPoint * viewport_;
    // A behaviour that follows a drag reads the pointer from its press start on.
    engine_.input().setPointer(pixel);
    return pass({PointerEvent::Kind::Down, kScriptedPointer, pixel, true}, false);
}

void ColliderPresses::pressEnd() {
    pass({PointerEvent::Kind::Up, kScriptedPointer, engine_.input().pointer(), true}, false);
}

}  // namespace sl
