// The light bake of a level as it loads: the practice range's static geometry as it is (0) and with
// a generated yard of 300 boxes on it (about 30 m across), and each scenery of the wave levels,
// under the scene's own sun. Timed: the merge of the static meshes by material, then the bake (the
// ray tree, the cut into cells, the rays of every vertex over the bake's threads and the merge of
// evenly lit cells). Wall time is what a level load waits.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include "BenchGame.hpp"
#include "flow/ApplicationController.hpp"
#include "flow/ProfileKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/DirectionalLight.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/StaticBatches.hpp"

namespace {

constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60.0;

// The gameplay scene after its first frames, its level active, and the yard of boxes added.
struct Level {
    // Declared first, so it outlives the engine whose meshes it lists.
    sl::RenderWorld world;
    sl::bench::BenchGame game;

    Level() {
        // Before any scene loads, so the scene's meshes join it as they are enabled.
        game.engine.provide(&world);
        play(0);
    }
    /// Campaign level `number` (0: the practice range) after its first frames.
    void play(int number) {
        for (sl::GameObject* box : yard)
            game.engine.destroy(*box);
        yard.clear();
        sl::ApplicationController::modeTypes = sl::GameTypes::Campaign;
        sl::profile::set(game.prefs, sl::profile::Level, number);
        game.engine.loadSceneNow(kGameplayScene);
        for (int i = 0; i < 3; ++i)
            game.engine.step(kFrame);
        if (world.lights.items().empty()) throw std::runtime_error("the gameplay scene has no sun");
        levelShown = number;
    }

    // Crates, sandbag walls and low sheds of random sizes over 30 × 30 m, some stacked.
    void setYard(int boxes) {
        for (sl::GameObject* box : yard)
            game.engine.destroy(*box);
        yard.clear();
        sl::Random random(5);
        const auto crate = game.content.assets().find<sl::Material>("crate");
        for (int i = 0; i < boxes; ++i) {
            const sl::Vec3 size{random.range(0.6f, 2.5f), random.range(0.5f, 2.0f), random.range(0.6f, 2.5f)};
            const float base = i % 5 == 0 ? random.range(0.5f, 1.5f) : 0.0f;
            sl::GameObject& box = game.engine.createObject("YardBox");
            box.setActive(false);
            box.setLocalPosition({random.range(-15.0f, 15.0f), base + size.y / 2, random.range(-17.0f, 13.0f)});
            box.setLocalScale(size);
            box.setEulerAngles({0, random.range(0.0f, 90.0f), 0});
            auto& r = game.engine.addBehaviour<sl::MeshRenderer>(box);
            r.setMaterial(crate);
            r.setStatic(true);
            box.setActive(true);
            yard.push_back(&box);
        }
        game.engine.step(kFrame);
    }

    std::vector<sl::GameObject*> yard;
    int levelShown = 0;
};

Level& shipped() {
    static Level level;
    return level;
}

Level& practiceRange(int boxes) {
    Level& range = shipped();
    if (range.levelShown != 0) range.play(0);
    if (static_cast<int>(range.yard.size()) != boxes) range.setYard(boxes);
    return range;
}

Level& campaignLevel(int number) {
    Level& level = shipped();
    if (level.levelShown != number) level.play(number);
    return level;
}

void bake(benchmark::State& state, Level& yard) {
    const sl::DirectionalLight& sun = *yard.world.lights.items().front();
    std::size_t merged = 0;
    std::size_t baked = 0;
    std::size_t vertices = 0;
    for (auto _ : state) {
        std::vector<sl::StaticBatch> batches = sl::mergeStaticMeshes(yard.world.meshes.items());
        state.PauseTiming();
        merged = 0;
        for (const sl::StaticBatch& b : batches)
            merged += b.mesh.triangleCount();
        state.ResumeTiming();
        sl::bakeStaticLight(batches, sun.skyLight(), sun.bakeSettings());
        state.PauseTiming();
        baked = 0;
        vertices = 0;
        for (const sl::StaticBatch& b : batches) {
            baked += b.mesh.triangleCount();
            vertices += b.mesh.vertices.size();
        }
        state.ResumeTiming();
    }
    state.counters["triangles_in"] = static_cast<double>(merged);
    state.counters["triangles_out"] = static_cast<double>(baked);
    state.counters["vertices_out"] = static_cast<double>(vertices);
}
void BM_StaticLightBake(benchmark::State& state) {
    bake(state, practiceRange(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_StaticLightBake)->Arg(0)->Arg(300)->Unit(benchmark::kMillisecond);

// Campaign levels 1 to 6 stand on the six sceneries, one each.
void BM_SceneryBake(benchmark::State& state) {
    bake(state, campaignLevel(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_SceneryBake)->DenseRange(1, 6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
