#pragma once

#include "platform/data/ClassBuilder.hpp"
#include "platform/render/RenderWorld.hpp"

namespace sl {

/// A soft dark disc on the ground under its object, the cheap shadow of things that move (agents,
/// loose crates): after each frame a ray straight down from the object finds the first collider
/// that is not part of the object, and the disc lies there across its surface, `strength` dark when
/// the object stands on it and fading to nothing at `fadeHeight` above it. Without a physics world
/// or ground within reach it shows nothing.
class BlobShadow final : public RenderComponent<BlobShadow> {
public:
    static constexpr std::string_view kClassName = "BlobShadow";
    static void describe(ClassBuilder<BlobShadow>& c);
    static LiveSet<BlobShadow>& listIn(RenderWorld& world) { return world.blobs; }

    float radius() const { return radius_; }
    /// Where the disc lies and the way the ground there faces, as of the last frame.
    const Vec3& groundPoint() const { return groundPoint_; }
    const Vec3& groundNormal() const { return groundNormal_; }
    /// How dark the middle of the disc is, from 0 (not drawn) to `strength`.
    float opacity() const { return opacity_; }

protected:
    void onDisable() override;
    void lateUpdate() override;

private:
    float radius_ = 0.5f;
    float strength_ = 0.5f;
    float fadeHeight_ = 2.0f;
    Vec3 groundPoint_{0.0f};
    Vec3 groundNormal_{0.0f, 1.0f, 0.0f};
    float opacity_ = 0.0f;
};

}  // namespace sl
