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
};

/// Merges the static ones among `renderers` by material and layer, so level geometry costs one
/// draw call per material instead of one per object.
std::vector<StaticBatch> mergeStaticMeshes(const std::vector<MeshRenderer*>& renderers);

/// Bakes `light` into every vertex of `batches`, each batch's triangles shading the others and
/// itself: large flat faces are first cut into cells of `settings.cellSize`, then cells whose
/// light does not change are merged back, so open ground stays a few triangles.
void bakeStaticLight(std::vector<StaticBatch>& batches, const SkyLight& light, const BakeSettings& settings);

}  // namespace sl
