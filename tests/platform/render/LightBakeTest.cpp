#include <algorithm>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/FaceGrid.hpp"
#include "platform/render/LightBaker.hpp"
#include "platform/render/StaticBatches.hpp"
#include "platform/render/TriangleTree.hpp"

namespace sl {
namespace {

struct Block {
    Vec3 centre;
    Vec3 size;
};

// A yard on a 20 m floor whose top is at 0: a crate, a roof on no pillars, two walls meeting in a
// corner.
const std::vector<Block> kYard{
    {{0, -0.5f, 0}, {20, 1, 20}},      // floor
    {{3, 0.5f, 0}, {1, 1, 1}},         // crate
    {{-5, 2.5f, 0}, {4, 0.2f, 4}},     // roof, its underside at 2.4
    {{-2, 1.5f, 6.2f}, {4, 3, 0.4f}},  // wall along x, inner face at z = 6
    {{0.2f, 1.5f, 4}, {0.4f, 3, 4}},   // wall along z, inner face at x = 0
};

MeshData meshOf(const std::vector<Block>& blocks) {
    MeshData mesh;
    for (const Block& b : blocks)
        mesh.appendTransformed(builtInMesh(MeshShape::Box),
                               glm::translate(glm::mat4(1.0f), b.centre) * glm::scale(glm::mat4(1.0f), b.size));
    return mesh;
}

std::vector<Triangle> trianglesOf(const MeshData& m) {
    std::vector<Triangle> out;
    for (std::size_t i = 0; i < m.indices.size(); i += 3)
        out.push_back({m.vertices[m.indices[i]].position, m.vertices[m.indices[i + 1]].position,
                       m.vertices[m.indices[i + 2]].position});
    return out;
}

float brightness(const Vec3& light) {
    return light.r + light.g + light.b;
}

// The sun comes from low in the -x and -z quarter, so shadows fall towards +x and +z.
SkyLight sunAndSky() {
    return {glm::normalize(Vec3(0.5f, -1.0f, 0.3f)), {1.0f, 0.95f, 0.85f}, {0.4f, 0.45f, 0.5f}, 0.3f};
}

SkyLight skyOnly() {
    SkyLight light = sunAndSky();
    light.sunRadiance = Vec3(0.0f);
    return light;
}

struct Comparison {
    const char* name;
    bool sky;  ///< compare the sky's light only, the sun turned off
    Vec3 darker;
    Vec3 darkerNormal;
    Vec3 brighter;
    Vec3 brighterNormal;
};

class LightBakeTest : public ::testing::TestWithParam<Comparison> {
protected:
    MeshData yard_ = meshOf(kYard);
    TriangleTree tree_{trianglesOf(yard_)};
};

TEST_P(LightBakeTest, ThePointInShadowOrCornerIsTheDarker) {
    const Comparison& c = GetParam();
    const LightBaker baker(tree_, c.sky ? skyOnly() : sunAndSky(), BakeSettings{});
    EXPECT_LT(brightness(baker.lightAt(c.darker, c.darkerNormal)) + 0.05f,
              brightness(baker.lightAt(c.brighter, c.brighterNormal)));
}

INSTANTIATE_TEST_SUITE_P(
    Yard, LightBakeTest,
    ::testing::Values(Comparison{"UnderTheRoofThanInTheOpen", false, {-5, 0, 0}, kUp, {7, 0, -7}, kUp},
                      Comparison{
                          "InTheCratesShadowThanOnItsSunnySide", false, {3.7f, 0, 0.1f}, kUp, {2.3f, 0, -0.1f}, kUp},
                      Comparison{"InTheCornerThanBesideOneWall", true, {-0.1f, 0, 5.9f}, kUp, {-2, 0, 5.9f}, kUp},
                      Comparison{"BesideAWallThanInTheOpen", true, {-2, 0, 5.9f}, kUp, {7, 0, -7}, kUp},
                      Comparison{"OnTheCratesSideThanOnItsTop", true, {3.5f, 0.5f, 0}, kRight, {3, 1, 0}, kUp}),
    [](const auto& info) { return std::string(info.param.name); });

// Open ground gets what the per-pixel light gives it: the whole sky and the sun at its angle.
TEST(LightBake, OpenGroundGetsTheSkyAndTheSunInFull) {
    const MeshData yard = meshOf(kYard);
    const TriangleTree tree(trianglesOf(yard));
    const SkyLight light = sunAndSky();
    const Vec3 baked = LightBaker(tree, light, BakeSettings{}).lightAt({7, 0, -7}, kUp);
    const Vec3 expected = light.skyColor + light.sunRadiance * glm::dot(kUp, -light.sunDirection);
    EXPECT_NEAR(baked.r, expected.r, 1e-5f);
    EXPECT_NEAR(baked.g, expected.g, 1e-5f);
    EXPECT_NEAR(baked.b, expected.b, 1e-5f);
}

// The batches come back cut where light changes, each corner of a cell holding the light of its
// own place, the surface unchanged.
TEST(LightBake, BakedBatchesHoldTheLightOfEachCellCornerOnTheSameSurface) {
    std::vector<StaticBatch> batches{{nullptr, 0, meshOf({kYard[0]})}, {nullptr, 0, meshOf({kYard[1], kYard[2]})}};
    const std::vector<StaticBatch> unbaked = batches;
    const BakeSettings settings;
    bakeStaticLight(batches, sunAndSky(), settings);

    const TriangleTree occluders(trianglesOf(meshOf({kYard[0], kYard[1], kYard[2]})));
    const LightBaker baker(occluders, sunAndSky(), settings);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const MeshData& mesh = batches[b].mesh;
        float bakedArea = 0.0f;
        float unbakedArea = 0.0f;
        for (const auto& [m, sum] : {std::pair{&mesh, &bakedArea}, std::pair{&unbaked[b].mesh, &unbakedArea}})
            for (const Triangle& t : trianglesOf(*m))
                *sum += 0.5f * glm::length(glm::cross(t.b - t.a, t.c - t.a));
        EXPECT_NEAR(bakedArea, unbakedArea, 1e-3f * unbakedArea) << "batch " << b;

        std::vector<Vertex> cellCorners;
        for (const FaceGrid& face : gridFaces(unbaked[b].mesh, {settings.cellSize, settings.smallFace}).faces)
            cellCorners.insert(cellCorners.end(), face.points.begin(), face.points.end());
        int checked = 0;
        for (const Vertex& v : mesh.vertices) {
            // The others are the middles of merged cells, which hold a blend of their corners.
            const bool corner = std::any_of(cellCorners.begin(), cellCorners.end(), [&](const Vertex& c) {
                return glm::distance(c.position, v.position) < 1e-4f && glm::dot(c.normal, v.normal) > 0.99f;
            });
            if (!corner) continue;
            ++checked;
            ASSERT_LT(glm::distance(v.light, baker.lightAt(v.position, v.normal)), 1e-5f)
                << "batch " << b << " at " << v.position.x << ", " << v.position.y << ", " << v.position.z;
        }
        EXPECT_GT(checked, static_cast<int>(mesh.vertices.size()) / 2) << "batch " << b;
    }
    // The floor's top is cut round the crate's shadow and the roof's, and left whole elsewhere.
    EXPECT_GT(batches[0].mesh.triangleCount(), 12u + 40u);
    EXPECT_LT(batches[0].mesh.triangleCount(), 2u * 20u * 20u / 2);
}

// Chunks keep every triangle of their batch, lie within their boxes, and follow the squares.
TEST(StaticChunks, EveryTriangleGoesToTheChunkOfItsSquareInsideItsBox) {
    const std::vector<StaticBatch> batches{{nullptr, 0, meshOf(kYard)}, {nullptr, 3, meshOf({kYard[1]})}};
    const std::vector<StaticBatch> chunks = splitIntoChunks(batches, 4.0f);
    std::size_t triangles[2] = {0, 0};
    float area[2] = {0, 0};
    for (const StaticBatch& chunk : chunks) {
        const int b = chunk.layer == 3 ? 1 : 0;
        triangles[b] += chunk.mesh.triangleCount();
        for (const Triangle& t : trianglesOf(chunk.mesh)) {
            area[b] += 0.5f * glm::length(glm::cross(t.b - t.a, t.c - t.a));
            for (const Vec3& p : {t.a, t.b, t.c})
                ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, chunk.low)) &&
                            glm::all(glm::lessThanEqual(p, chunk.high)));
        }
    }
    for (int b = 0; b < 2; ++b) {
        EXPECT_EQ(triangles[b], batches[static_cast<std::size_t>(b)].mesh.triangleCount());
        float whole = 0.0f;
        for (const Triangle& t : trianglesOf(batches[static_cast<std::size_t>(b)].mesh))
            whole += 0.5f * glm::length(glm::cross(t.b - t.a, t.c - t.a));
        EXPECT_NEAR(area[b], whole, 1e-3f * whole);
    }
    // The crate alone, 1 m across inside the square round x = 4, is one chunk.
    EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](const StaticBatch& c) { return c.layer == 3; }), 1);
    EXPECT_GT(chunks.size(), 4u);
}

}  // namespace
}  // namespace sl
