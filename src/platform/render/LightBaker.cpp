#include "platform/render/LightBaker.hpp"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/render/TriangleTree.hpp"

namespace sl {
namespace {

// Rays start this far off the surface, so they do not meet the surface they leave.
constexpr float kLift = 0.02f;

// Points spread evenly over the unit disc (a sunflower's spiral) lifted onto the hemisphere: each
// then stands for an equal share of the light a surface facing +z receives.
std::vector<Vec3> cosineHemisphere(int count) {
    const float golden = std::numbers::pi_v<float> * (3.0f - std::sqrt(5.0f));
    std::vector<Vec3> directions;
    for (int i = 0; i < count; ++i) {
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const float a = golden * static_cast<float>(i);
        directions.push_back({r * std::cos(a), r * std::sin(a), std::sqrt(std::max(0.0f, 1.0f - r * r))});
    }
    return directions;
}

}  // namespace

LightBaker::LightBaker(const TriangleTree& tree, const SkyLight& light, const BakeSettings& settings)
    : tree_(tree),
      light_(light),
      settings_(settings),
      hemisphere_(cosineHemisphere(std::max(1, settings.skyRays))),
      // The ground and walls a blocked ray meets are lit by the sky and the sun as it stands.
      bounced_(light.bounce * (light.skyColor + light.sunRadiance * std::max(0.0f, -light.sunDirection.y))) {}

Vec3 LightBaker::lightAt(const Vec3& position, const Vec3& normal) const {
    const Vec3 origin = position + normal * kLift;
    Vec3 light{0.0f};
    const Vec3 toSun = -light_.sunDirection;
    const float facing = glm::dot(normal, toSun);
    if (facing > 0.0f && !tree_.blocked(origin, toSun, settings_.sunReach)) light += light_.sunRadiance * facing;

    const Vec3 side = std::abs(normal.y) < 0.99f ? kUp : kRight;
    const Vec3 tangent = glm::normalize(glm::cross(side, normal));
    const Vec3 bitangent = glm::cross(normal, tangent);
    int open = 0;
    for (const Vec3& h : hemisphere_) {
        const Vec3 direction = tangent * h.x + bitangent * h.y + normal * h.z;
        // A ray below the horizon that meets nothing still ends on the ground around the level.
        if (direction.y >= 0.0f && !tree_.blocked(origin, direction, settings_.skyReach)) ++open;
    }
    const float sky = static_cast<float>(open) / static_cast<float>(hemisphere_.size());
    return light + light_.skyColor * sky + bounced_ * (1.0f - sky);
}

}  // namespace sl
