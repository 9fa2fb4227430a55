#pragma once

#include <memory>
#include <vector>

#include "platform/render/LightBaker.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshData.hpp"

namespace sl {

class MeshRenderer;

/// The static geometry of one material on one layer, merged into world space.
struct StaticBatch {
    std::shared_ptr<Material> material;  ///< null: the default white
    int layer = 0;
    MeshData mesh;
    /// The box round `mesh`, set by `splitIntoChunks`, so a camera can skip a batch it cannot see.
    Vec3 low{0.0f};
    Vec3 high{0.0f};
    /// Its faces are cut into cells for the bake (false: scenery seen from afar).
    bool detailed = true;
};

/// Merges the static ones among `renderers` by material, layer and bake detail, so level geometry
/// costs one draw call per material instead of one per object.
std::vector<StaticBatch> mergeStaticMeshes(const std::vector<MeshRenderer*>& renderers);

/// Bakes `light` into every vertex of `batches`, each batch's triangles shading the others and
/// itself: large flat faces are first cut into cells of `settings.cellSize`, then cells whose
/// light does not change are merged back, so open ground stays a few triangles.
void bakeStaticLight(std::vector<StaticBatch>& batches, const SkyLight& light, const BakeSettings& settings);

/// Each batch cut into chunks of the squares `size` wide (across x and z, one centred on the
/// origin) that its triangles' middles fall in, each with its box: a camera then draws only the
/// part of the level before it.
std::vector<StaticBatch> splitIntoChunks(const std::vector<StaticBatch>& batches, float size);

}  // namespace sl
