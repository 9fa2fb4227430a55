#include "platform/render/StaticBatches.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/render/FaceGrid.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Transform.hpp"
#include "platform/render/TriangleTree.hpp"

namespace sl {
namespace {

std::vector<Triangle> trianglesOf(const std::vector<StaticBatch>& batches) {
    std::vector<Triangle> triangles;
    for (const StaticBatch& batch : batches) {
        const MeshData& m = batch.mesh;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
            triangles.push_back({m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                                 m.vertices[m.indices[i + 2]].position});
    }
    return triangles;
}

}  // namespace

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

void bakeStaticLight(std::vector<StaticBatch>& batches, const SkyLight& light, const BakeSettings& settings) {
    const TriangleTree tree(trianglesOf(batches));
    const LightBaker baker(tree, light, settings);
    for (StaticBatch& batch : batches) {
        GriddedMesh gridded = gridFaces(batch.mesh, {settings.cellSize, settings.smallFace});
        for (FaceGrid& face : gridded.faces)
            for (Vertex& v : face.points)
                v.light = baker.lightAt(v.position, v.normal);
        for (Vertex& v : gridded.rest.vertices)
            v.light = baker.lightAt(v.position, v.normal);
        batch.mesh = gridded.assemble(settings.lightTolerance);
    }
}

}  // namespace sl
