#pragma once

#include <string>

#include "platform/core/Math.hpp"
#include "platform/core/Ref.hpp"

namespace sl {

class Collider;
class Rigidbody;

/// What a ray or sphere cast struck. The pointers stay valid while `gameObject` reads as present:
/// keep `gameObject` (a handle), not the pointers, across frames.
struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  ///< unit length, facing the ray's origin
    float distance = 0.0f;
    std::string tag;
    std::string name;
    ObjectRef gameObject;
    Rigidbody* rigidbody = nullptr;  ///< the body the collider belongs to, or null for a static collider
};

}  // namespace sl
