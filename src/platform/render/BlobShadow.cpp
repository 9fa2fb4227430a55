#include "platform/render/BlobShadow.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// The ray starts this far above the object's origin, so an object standing on the ground (whose
// origin is on the surface) still finds it.
constexpr float kRayLift = 0.25f;

}  // namespace

void BlobShadow::describe(ClassBuilder<BlobShadow>& c) {
    c.field("radius", &BlobShadow::radius_);
    c.field("strength", &BlobShadow::strength_);
    c.field("fadeHeight", &BlobShadow::fadeHeight_);
    c.runtime("opacity", &BlobShadow::opacity_);
}

void BlobShadow::onDisable() {
    // A blob enabled again must not show where its object stood before.
    opacity_ = 0.0f;
    RenderComponent::onDisable();
}

void BlobShadow::lateUpdate() {
    opacity_ = 0.0f;
    const PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (!physics || fadeHeight_ <= 0.0f) return;
    const Vec3 origin = gameObject().position() + kUp * kRayLift;
    for (const RayHit& hit : physics->raycastAll(origin, -kUp, fadeHeight_ + kRayLift)) {
        if (partOf(hit.gameObject.get(), &gameObject())) continue;
        const float height = std::max(0.0f, hit.distance - kRayLift);
        groundPoint_ = hit.point;
        groundNormal_ = hit.normal;
        opacity_ = strength_ * std::clamp(1.0f - height / fadeHeight_, 0.0f, 1.0f);
        return;
    }
}

}  // namespace sl
