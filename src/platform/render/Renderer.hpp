#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/render/CameraMath.hpp"
#include "platform/render/EffectGeometry.hpp"
#include "platform/render/GlProgram.hpp"
#include "platform/render/GpuMesh.hpp"
#include "platform/render/PictureTargets.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/ScaledTarget.hpp"
#include "platform/render/StaticBatches.hpp"
#include "platform/render/TextureCache.hpp"
#include "platform/render/UiGeometry.hpp"

namespace sl {

class Camera;

/// What the last frame cost.
struct RenderStats {
    std::size_t triangles = 0;
    std::size_t drawCalls = 0;
};

/// Draws a `RenderWorld` with OpenGL 3.3 core: first the pictures of the cameras that draw one and
/// that the UI shows this frame, then every other camera in rising depth (the static level with
/// the first directional light baked into it, moving meshes lit by that light per pixel, the
/// copies of one shape in one material in one call, both with fog, nearest first and only those
/// the camera may show; then blob shadows, lines and particles), then the UI over everything. A
/// camera that keeps the picture below it (the weapon's) draws its meshes first, in a nearer slice
/// of the depth range, so the world behind them is not shaded. The static level is merged, baked
/// and cut into chunks (each drawn only when a camera may see it) again whenever a static mesh
/// comes or goes or the light changes.
/// Needs a current OpenGL context for its whole life; throws `WindowError` when the shaders
/// do not build.
class Renderer {
public:
    explicit Renderer(RenderWorld& world);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws one frame into the current framebuffer of `width` × `height` pixels; `ui` is in the
    /// same pixels, (0, 0) at the top left.
    void render(int width, int height, const UiDrawList& ui);
    /// Draws the world at `scale` (0.25 to 1) of the framebuffer's size from the next frame on,
    /// stretched to fill it; the UI keeps the full resolution.
    void setWorldScale(float scale) { worldScale_ = scale; }
    const RenderStats& lastFrame() const { return stats_; }
    TextureCache& textures() { return textures_; }

private:
    struct Lighting;
    Lighting lighting() const;
    void beginWorldPass();
    void drawPictures(const UiDrawList& ui, const Lighting& lighting);
    /// Clears for `camera` and draws all it shows.
    void drawCamera(const Camera& camera, float aspect, const Lighting& lighting);
    /// Draws the static chunks and moving meshes `camera` shows.
    void drawSolid(const Camera& camera, float aspect, const Lighting& lighting);
    /// Where nothing `camera` shows lies past: the end of the fog when the fog hides everything in
    /// the colour the camera clears to, else nowhere.
    float farthestShown(const Camera& camera, const Lighting& lighting) const;
    void queueOpaque(const Camera& camera, const ViewVolume& view);
    /// Gathers the moving meshes `camera` may see into one draw of copies per shape and material.
    void queueMoving(const Camera& camera, const ViewVolume& view);
    void drawMeshes(const Camera& camera, const ViewVolume& view);
    void appendBlobs(const Camera& camera, const Vec2& fogRange);
    void drawEffects(const Camera& camera, const glm::mat4& viewProjection, const Vec2& fogRange);
    void drawWorld(int width, int height, const Lighting& lighting);
    void drawUi(int width, int height, const UiDrawList& ui);
    void refreshStaticBatches();
    void bindMaterial(const GlProgram& program, const Material* material);

    RenderWorld& world_;
    GlProgram litProgram_;
    GlProgram bakedProgram_;
    GlProgram effectProgram_;
    GlProgram uiProgram_;
    std::vector<std::unique_ptr<GpuMesh>> shapes_;
    /// The box round each built-in shape, in its own space.
    std::vector<std::pair<Vec3, Vec3>> shapeBounds_;
    TextureCache textures_;
    VertexStream effectStream_;
    VertexStream uiStream_;

    struct GpuBatch {
        std::shared_ptr<Material> material;
        int layer;
        Vec3 low;
        Vec3 high;
        std::unique_ptr<GpuMesh> mesh;
    };
    std::vector<GpuBatch> staticBatches_;

    /// The copies of one shape in one material a camera may see, drawn in one call: `count`
    /// placements of `instances_` from `first` on.
    struct Copies {
        MeshShape shape = MeshShape::Box;
        const Material* material = nullptr;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    /// A static chunk (`batch`) or the copies of a moving mesh a camera may see, with its distance
    /// from the eye; nearest first, the order of the lists where two are as near, so early depth
    /// rejection skips the pixels they hide.
    struct OpaqueDraw {
        float distance;
        std::size_t order;
        const GpuBatch* batch;
        Copies copies;
    };
    /// A moving mesh a camera may see, before its copies are gathered.
    struct MovingMesh {
        float distance;
        MeshShape shape;
        const Material* material;
        glm::mat4 model;
    };
    std::vector<OpaqueDraw> opaque_;
    std::vector<MovingMesh> moving_;
    std::vector<MeshInstance> instances_;
    InstanceStream instanceStream_;
    std::uint64_t staticVersion_ = ~std::uint64_t{0};
    /// The light the static batches were baked with; nothing when there was none.
    std::optional<std::pair<SkyLight, BakeSettings>> bakedLight_;

    std::vector<EffectVertex> effectVertices_;
    std::vector<UiVertex> uiVertices_;
    std::vector<UiBatch> uiBatches_;
    RenderStats stats_;
    float worldScale_ = 1.0f;
    ScaledTarget scaledTarget_;
    PictureTargets pictures_;
};

}  // namespace sl
