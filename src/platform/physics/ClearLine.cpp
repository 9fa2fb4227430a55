#include "platform/physics/ClearLine.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace sl {
namespace {

// Closer than this the point stands inside the collider's middle and no ray can say more.
constexpr float kTouching = 1e-3f;

}  // namespace

LineReach clearLineTo(const PhysicsWorld& world, const Vec3& from, const Collider& target, LayerMask blockers) {
    const GameObject& object = target.gameObject();
    const Vec3 middle = object.transformPoint(target.center());
    const Vec3 toMiddle = middle - from;
    const float length = glm::length(toMiddle);
    if (length < kTouching) return {true, 0.0f};
    RayHit hit;
    if (!world.raycast(from, toMiddle / length, length, hit, blockers)) return {true, 0.0f};
    if (hit.collider != &target) return {};
    return {true, hit.distance};
}

}  // namespace sl
