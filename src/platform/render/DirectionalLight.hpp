#pragma once

#include "platform/data/ClassBuilder.hpp"
#include "platform/render/LightBaker.hpp"
#include "platform/render/RenderWorld.hpp"

namespace sl {

/// The sun: light shining along its object's forward axis, the ambient light and the distance fog
/// of the world. The renderer uses the first enabled one: moving meshes are lit by it per pixel,
/// the static level has it baked into its vertices (the ambient light as the sky's).
class DirectionalLight final : public RenderComponent<DirectionalLight> {
public:
    static constexpr std::string_view kClassName = "DirectionalLight";
    static void describe(ClassBuilder<DirectionalLight>& c);
    static LiveSet<DirectionalLight>& listIn(RenderWorld& world) { return world.lights; }

    /// The direction the light travels, in the world.
    Vec3 direction() const { return gameObject().forward(); }
    /// Colour times intensity.
    Vec3 radiance() const { return color_ * intensity_; }
    const Vec3& ambientColor() const { return ambientColor_; }
    const Vec3& fogColor() const { return fogColor_; }
    float fogStart() const { return fogStart_; }
    float fogEnd() const { return fogEnd_; }
    /// The light to bake into the static level.
    SkyLight skyLight() const;
    /// How finely the static level is baked.
    BakeSettings bakeSettings() const;

private:
    Vec3 color_{1.0f, 0.96f, 0.88f};
    float intensity_ = 1.0f;
    Vec3 ambientColor_{0.38f, 0.42f, 0.5f};
    Vec3 fogColor_{0.53f, 0.72f, 0.9f};
    float fogStart_ = 40.0f;
    float fogEnd_ = 160.0f;
    float bounce_ = 0.3f;
    float bakeCellSize_ = 1.0f;
};

}  // namespace sl
