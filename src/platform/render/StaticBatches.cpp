/*
 * Turns static mesh renderers into merged, light-baked and spatially cut batches. Merging puts the
 * geometry in world space, the bake replaces each batch's mesh with one that carries light per
 * vertex, and splitting sorts triangles into squares with bounding boxes. Splitting copies whole
 * vertices, so light baked beforehand is carried into the chunks. The bake reads one shared
 * triangle tree from several threads, each writing to its own points.
 */
#include "platform/render/StaticBatches.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <thread>
#include <unordered_map>

#include "platform/core/GameObject.hpp"
#include "platform/render/FaceGrid.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/TriangleTree.hpp"

namespace sl {
namespace {

// The bake shares the machine with the renderer's own threads; a few are enough.
constexpr std::size_t kMaxBakeThreads = 4;

// Flattens all batches into one list without keeping which batch a triangle came from. A trailing
// group of fewer than three indices is skipped.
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
        auto it = std::find_if(batches.begin(), batches.end(), [&](const StaticBatch& b) {
            // Materials are compared by pointer, so two equal but separate materials give two
            // batches.
            return b.material == r->material() && b.layer == layer && b.detailed == r->bakeDetail();
        });
        if (it == batches.end()) {
            // Inserting can reallocate the vector, so the iterator is taken again from the result.
            // Batches keep the order in which their first renderer appears.
            it = batches.insert(batches.end(), StaticBatch{r->material(), layer, {}});
            it->detailed = r->bakeDetail();
        }
        it->mesh.appendTransformed(builtInMesh(r->mesh()), r->gameObject().localToWorld());
    }
    return batches;
}

void bakeStaticLight(std::vector<StaticBatch>& batches, const SkyLight& light, const BakeSettings& settings) {
    // Built from the uncut meshes of all batches at once, which is how one batch can shade
    // another. This has to happen before the meshes are replaced at the end.
    const TriangleTree tree(trianglesOf(batches));
    const LightBaker baker(tree, light, settings);
    std::vector<GriddedMesh> gridded;
    std::vector<Vertex*> points;
    for (const StaticBatch& batch : batches) {
        // Scenery seen from afar keeps whole faces: no side counts as large.
        const float smallFace = batch.detailed ? settings.smallFace : std::numeric_limits<float>::max();
        // Pushed in batch order, so gridded[b] belongs to batches[b] when the meshes are put back.
        gridded.push_back(gridFaces(batch.mesh, {settings.cellSize, smallFace, settings.maxCells}));
    }
    // Pointers into the grids are collected only once every grid exists, and nothing may add or
    // remove points until the workers are done.
    for (GriddedMesh& mesh : gridded) {
        for (FaceGrid& face : mesh.faces)
            for (Vertex& v : face.points)
                points.push_back(&v);
        for (Vertex& v : mesh.rest.vertices)
            points.push_back(&v);
    }
    // Every point's rays are its own and the tree is only read: the points split across threads.
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxBakeThreads);
    // Work is dealt out in strides: with 4 threads, worker 1 takes points 1, 5, 9 and so on, while
    // the calling thread takes 0, 4, 8. No point is written by two threads, so no lock is needed.
    // hardware_concurrency may return 0, which the clamp turns into 1, leaving all points to the
    // calling thread.
    std::vector<std::jthread> workers;
    for (std::size_t t = 1; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (std::size_t i = t; i < points.size(); i += threads)
                points[i]->light = baker.lightAt(points[i]->position, points[i]->normal);
        });
    for (std::size_t i = 0; i < points.size(); i += threads)
        points[i]->light = baker.lightAt(points[i]->position, points[i]->normal);
    // Destroying a jthread joins it, so all light values are written before assemble reads them.
    workers.clear();
    for (std::size_t b = 0; b < batches.size(); ++b)
        batches[b].mesh = gridded[b].assemble(settings.lightTolerance);
}

std::vector<StaticBatch> splitIntoChunks(const std::vector<StaticBatch>& batches, float size) {
    std::vector<StaticBatch> chunks;
    for (const StaticBatch& batch : batches) {
        const MeshData& mesh = batch.mesh;
        // Both maps start anew for each batch, so a chunk never mixes materials or layers even
        // where batches share a square.
        std::map<std::pair<int, int>, std::size_t> chunkOf;
        std::unordered_map<std::uint64_t, std::uint32_t> vertexOf;  // (chunk, vertex) to the chunk's index
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            // The middle alone picks the square, so each triangle lands in exactly one chunk and
            // is never cut. With size 10, a middle at x = -4 gives floor(0.1) = 0 and one at x = 5
            // gives floor(1.0) = 1, so square 0 runs from -5 up to but not including 5.
            const Vec3 middle = (mesh.vertices[mesh.indices[t]].position + mesh.vertices[mesh.indices[t + 1]].position +
                                 mesh.vertices[mesh.indices[t + 2]].position) /
                                3.0f;
            // Squares centred on the origin, where a level's middle usually is.
            const std::pair square{static_cast<int>(std::floor(middle.x / size + 0.5f)),
                                   static_cast<int>(std::floor(middle.z / size + 0.5f))};
            const auto [at, added] = chunkOf.try_emplace(square, chunks.size());
            if (added) {
                // The box starts inside out, so the first vertex sets both corners.
                chunks.push_back({batch.material,
                                  batch.layer,
                                  {},
                                  Vec3(std::numeric_limits<float>::max()),
                                  Vec3(std::numeric_limits<float>::lowest())});
            }
            StaticBatch& chunk = chunks[at->second];
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t i = mesh.indices[t + static_cast<std::size_t>(k)];
                // The chunk number fills the upper 32 bits and the source index the lower. A
                // vertex used by triangles in two squares is therefore copied once into each
                // chunk, while triangles within one chunk go on sharing it.
                const auto key = (static_cast<std::uint64_t>(at->second) << 32) | i;
                const auto [v, fresh] =
                    vertexOf.try_emplace(key, static_cast<std::uint32_t>(chunk.mesh.vertices.size()));
                if (fresh) {
                    chunk.mesh.vertices.push_back(mesh.vertices[i]);
                    // The box grows by vertices, not by the square, so it also covers triangles
                    // that reach over the square's edge.
                    chunk.low = glm::min(chunk.low, mesh.vertices[i].position);
                    chunk.high = glm::max(chunk.high, mesh.vertices[i].position);
                }
                chunk.mesh.indices.push_back(v->second);
            }
        }
    }
    return chunks;
}

}  // namespace sl
