/*
 * Turns pointer downs into raycasts and remembers, per pointer id, the object each one struck, so
 * that the release can be delivered without a second cast. A Down first ends the press its id
 * still holds, then casts the ray from screenPointToRay and records the hit. The map keeps
 * handles, so an object destroyed in between is skipped.
 */
#include "platform/physics/PointerPresser.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// Presses reach no further than this.
constexpr float kPressReach = 1000.0f;

}  // namespace

Ray screenPointToRay(const CameraView& camera, const Vec2& pixel) {
    // At least one pixel each way, so an empty viewport does not divide by zero.
    const Vec2 size = glm::max(camera.viewportSize, Vec2(1.0f));
    const float tanHalf = std::tan(glm::radians(camera.verticalFovDegrees) * 0.5f);
    const float x = (2.0f * pixel.x / size.x - 1.0f) * tanHalf * (size.x / size.y);
    const float y = (1.0f - 2.0f * pixel.y / size.y) * tanHalf;
    return Ray{camera.position, glm::normalize(camera.rotation * Vec3(x, y, 1.0f))};
}

bool PointerPresser::handle(Engine& engine, const PhysicsWorld& world, const CameraView& camera,
                            const PointerEvent& event, LayerMask mask) {
    if (event.kind == PointerEvent::Kind::Move) return false;
    // A Down on a pointer still held ends the first press before the new one starts.
    release(engine, event.id);
    if (event.kind == PointerEvent::Kind::Up) return false;
    const Ray ray = screenPointToRay(camera, event.position);
    RayHit hit;
    if (!world.raycast(ray.origin, ray.direction, kPressReach, hit, mask)) return false;
    pressed_[event.id] = hit.gameObject;
    if (GameObject* object = hit.gameObject.get()) engine.notifyPress(*object, true);
    return true;
}

void PointerPresser::release(Engine& engine, std::int64_t id) {
    const auto it = pressed_.find(id);
    if (it == pressed_.end()) return;
    const ObjectRef target = it->second;
    // Erased before the notification, so nothing here touches the map afterwards, whatever the
    // callback changes.
    pressed_.erase(it);
    if (GameObject* object = target.get()) engine.notifyPress(*object, false);
}

}  // namespace sl
