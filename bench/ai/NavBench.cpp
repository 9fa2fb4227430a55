// The walkable surface of the shipped gameplay level, loaded headless as a run of the program
// loads it: the navmesh build from the level's geometry (the cost a level start pays without a
// cache), the cache read (file, checks and Detour's own), the cover search, the whole first
// `ready` without a cache, and one crowd update of 7, 50 and 200 agents walking between random
// points of the level.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "BenchGame.hpp"
#include "platform/ai/nav/NavMeshCache.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/ai/nav/NavWorld.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"

namespace {

constexpr int kGameplayScene = 2;
constexpr double kFrame = 1.0 / 60.0;

// The gameplay scene after its first frames, its level active.
struct Gameplay : sl::bench::BenchGame {
    sl::NavSurface* surface = nullptr;

    Gameplay() {
        engine.loadSceneNow(kGameplayScene);
        for (int i = 0; i < 3; ++i)
            engine.step(kFrame);
        surface = sl::NavSurface::Instance();
        if (!surface) throw std::runtime_error("the gameplay scene has no active NavSurface");
        surface->useCache = false;
    }
};

Gameplay& gameplay() {
    static Gameplay level;
    return level;
}

void BM_NavMeshBuild(benchmark::State& state) {
    const sl::NavMeshInput input = gameplay().surface->meshInput();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::vector<unsigned char> mesh = sl::buildNavMeshData(input);
        bytes = mesh.size();
        benchmark::DoNotOptimize(mesh.data());
    }
    state.counters["triangles"] = static_cast<double>(input.geometry.indices.size() / 3);
    state.counters["links"] = static_cast<double>(input.links.size());
    state.counters["mesh_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond);

void BM_NavCacheLoad(benchmark::State& state) {
    const sl::NavMeshInput input = gameplay().surface->meshInput();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "strikeline-nav-bench";
    const sl::NavMeshCache cache(folder);
    const std::uint64_t key = sl::navMeshKey(input);
    if (!cache.store(key, sl::buildNavMeshData(input))) {
        state.SkipWithError("cannot write the cache file");
        return;
    }
    for (auto _ : state) {
        const auto stored = cache.load(key);
        auto world = stored ? sl::NavWorld::open(*stored, input.settings.agentRadius, {}) : nullptr;
        if (!world) state.SkipWithError("the cached mesh did not load");
        benchmark::DoNotOptimize(world.get());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_NavCacheLoad)->Unit(benchmark::kMillisecond);

void BM_CoverSpots(benchmark::State& state) {
    Gameplay& level = gameplay();
    if (!level.surface->ready()) return state.SkipWithError("no navmesh");
    sl::NavWorld& world = *level.surface->world();
    sl::CoverSearchDef def;
    def.obstacles = level.surface->layers;
    for (auto _ : state)
        world.findCover(level.physics.world(), def);
    state.counters["spots"] = static_cast<double>(world.cover().spots().size());
}
BENCHMARK(BM_CoverSpots)->Unit(benchmark::kMillisecond);

// Geometry export, build and cover together: what the first `ready` of a level costs uncached.
void BM_SurfaceReady(benchmark::State& state) {
    Gameplay& level = gameplay();
    for (auto _ : state) {
        sl::GameObject& holder = level.engine.createObject("Surface");
        auto& surface = level.engine.addBehaviour<sl::NavSurface>(holder);
        surface.useCache = false;
        if (!surface.ready()) state.SkipWithError("no navmesh");
        state.PauseTiming();
        level.engine.destroy(holder);
        level.engine.step(kFrame);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SurfaceReady)->Unit(benchmark::kMillisecond);

// Agents walking between random points of the level, each given a new one on arrival.
void BM_CrowdUpdate(benchmark::State& state) {
    Gameplay& level = gameplay();
    if (!level.surface->ready()) return state.SkipWithError("no navmesh");
    const int count = static_cast<int>(state.range(0));
    sl::NavWorldDef def;
    def.maxAgents = count;
    auto world = sl::NavWorld::open(sl::buildNavMeshData(level.surface->meshInput()), level.surface->agentRadius, def);
    sl::NavCrowd& crowd = world->crowd();
    sl::Random random(7);
    const sl::Vec3 centre{0.0f, 0.0f, -2.0f};
    const sl::Vec3 extents{2.0f, 4.0f, 2.0f};
    const auto somewhere = [&] {
        return world->query().randomPointNear(centre, 20.0f, extents, random).value_or(centre);
    };
    std::vector<int> agents;
    std::vector<sl::Vec3> targets;
    for (int i = 0; i < count; ++i) {
        const int agent = crowd.add(somewhere(), {}, extents);
        if (agent < 0) continue;
        agents.push_back(agent);
        targets.push_back(somewhere());
        crowd.moveTo(agent, targets.back(), extents);
    }
    // Past the first planning, into steady walking.
    for (int i = 0; i < 60; ++i)
        crowd.update(static_cast<float>(kFrame));
    // The arrival checks are timed too: a mind makes them every frame anyway.
    for (auto _ : state) {
        crowd.update(static_cast<float>(kFrame));
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (glm::distance(crowd.position(agents[i]), targets[i]) < 1.0f) {
                targets[i] = somewhere();
                crowd.moveTo(agents[i], targets[i], extents);
            }
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdUpdate)->Arg(7)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
