#include "platform/render/StaticBatches.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Transform.hpp"

namespace sl {

std::vector<StaticBatch> mergeStaticMeshes(const std::vector<MeshRenderer*>& renderers) {
    std::vector<StaticBatch> batches;
    for (const MeshRenderer* r : renderers) {
        if (!r->isStatic()) continue;
        const int layer = r->gameObject().layer();
        auto it = std::find_if(batches.begin(), batches.end(),
                               [&](const StaticBatch& b) { return b.material == r->material() && b.layer == layer; });
        if (it == batches.end()) it = batches.insert(batches.end(), StaticBatch{r->material(), layer, {}});
        it->mesh.appendTransformed(builtInMesh(r->mesh()), worldMatrix(r->gameObject()));
    }
    return batches;
}

}  // namespace sl
