#include "platform/render/BlobShadow.hpp"

#include <algorithm>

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
    const auto own = [this](const GameObject& struck) { return partOf(&struck, &gameObject()); };
    RayHit hit;
    if (!physics->raycastFirst(origin, -kUp, fadeHeight_ + kRayLift, hit, kRaycastLayers, own)) return;
    const float height = std::max(0.0f, hit.distance - kRayLift);
    groundPoint_ = hit.point;
    groundNormal_ = hit.normal;
    opacity_ = strength_ * std::clamp(1.0f - height / fadeHeight_, 0.0f, 1.0f);
}

}  // namespace sl
