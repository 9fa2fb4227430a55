#pragma once

#include <memory>
#include <vector>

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

}  // namespace sl
