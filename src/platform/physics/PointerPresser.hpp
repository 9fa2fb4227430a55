#pragma once

#include <cstdint>
#include <map>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/PointerEvent.hpp"
#include "platform/physics/LayerMask.hpp"

namespace sl {

class Engine;
class PhysicsWorld;

/// Where a camera looks from and how wide, enough to turn a window pixel into a ray.
struct CameraView {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float verticalFovDegrees = 60.0f;
    Vec2 viewportSize{1280.0f, 720.0f};  ///< window pixels
};

/// A ray: an origin and a unit direction.
struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
};

/// The ray from the camera through `pixel` (window pixels, (0, 0) at the top left).
Ray screenPointToRay(const CameraView& camera, const Vec2& pixel);

/// Turns pointer presses into press start and press end on the collider under the pointer: a
/// press start goes to the object struck when the pointer went down, and the matching press end to
/// that same object when the pointer comes up, wherever it is then (nothing if it was destroyed).
class PointerPresser {
public:
    /// Casts from `camera` through the event's position into `world` against `mask`. Move events
    /// are ignored; an Up without a Down sends nothing. True when a Down struck a collider.
    bool handle(Engine& engine, const PhysicsWorld& world, const CameraView& camera, const PointerEvent& event,
                LayerMask mask = kRaycastLayers);

private:
    /// Sends press end for pointer `id`'s press, if it has one.
    void release(Engine& engine, std::int64_t id);

    std::map<std::int64_t, ObjectRef> pressed_;
};

}  // namespace sl
