// The simulation step of a fight on the gameplay level: physics, the agents' minds, guns and
// bullets, the crowd and every game behaviour of the scene, with no rendering. Two teams of
// soldiers (7 as in a team deathmatch, then 50, 100 and 200) face each other across the level;
// none dies, so the load stays the same through the run. Reports milliseconds per frame of 1/60 s
// (mean, and the 95th percentile as step_ms_p95), the frame's microseconds per agent
// (us_per_agent), which stays level where the cost grows linearly with the number of agents, and
// the heap allocations of a steady frame (allocs_per_frame), which a steady fight needs none of.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "AllocationCount.hpp"

#include "GameAssets.hpp"
#include "GameClasses.hpp"
#include "platform/PlatformAssets.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Engine.hpp"
#include "platform/data/ContentLibrary.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGameplayScene = 2;
// Seconds the fight runs before it is measured: everyone has found a foe by then.
constexpr double kWarmUpSeconds = 3.0;
// The two camps, north and south of the level's middle, and how far they spread.
constexpr sl::Vec3 kEnemyCamp{4.0f, 0.0f, 8.0f};
constexpr sl::Vec3 kAllyCamp{0.0f, 0.0f, -14.0f};
constexpr float kCampRadius = 9.0f;
constexpr float kDeathless = 1e9f;
// Frames whose times are kept for the percentile; a longer run measures the mean only.
constexpr std::size_t kKeptFrames = 1 << 16;

struct Battle {
    sl::ClassRegistry classes;
    sl::MemoryPrefStore prefs;
    std::unique_ptr<sl::ContentLibrary> content;
    std::unique_ptr<sl::Engine> engine;
    std::unique_ptr<sl::PhysicsSystem> physics;

    explicit Battle(int agents) {
        sl::AgentRoster::clear();
        sl::NoiseBoard::clear();
        sl::registerAllClasses(classes);
        content = std::make_unique<sl::ContentLibrary>(STRIKELINE_CONTENT_DIR, classes);
        engine = std::make_unique<sl::Engine>(classes, prefs, content.get());
        physics = std::make_unique<sl::PhysicsSystem>(*engine, sl::PhysicsSystem::loadLayers(content->root()));
        sl::loadPlatformAssets(*content);
        sl::loadGameAssets(*content);
        engine->loadSceneNow(kGameplayScene);
        engine->step(kFrame);
        // The teams fight each other: a player who could fall would end the level.
        if (sl::GameObject* player = engine->find("Player")) player->setActive(false);
        sl::NavSurface* surface = sl::NavSurface::Instance();
        if (!surface) return;
        surface->useCache = false;
        for (int i = 0; i < agents; ++i) {
            const bool enemy = i % 2 == 0;
            const auto at = surface->randomPointNear(enemy ? kEnemyCamp : kAllyCamp, kCampRadius);
            if (!at) continue;
            engine->instantiate(*content->objectTemplate(enemy ? "soldier_enemy" : "soldier_ally", *engine),
                                {.position = *at}, [](sl::GameObject& held) {
                                    sl::AgentHealth* health = held.getComponent<sl::AgentHealth>();
                                    health->health = health->maxHealth = kDeathless;
                                });
        }
        for (double t = 0.0; t < kWarmUpSeconds; t += kFrame)
            engine->step(kFrame);
    }
    ~Battle() {
        engine.reset();
        sl::AgentRoster::clear();
    }
};

void BM_SimulationStep(benchmark::State& state) {
    const int agents = static_cast<int>(state.range(0));
    Battle battle(agents);
    std::vector<double> steps;
    steps.reserve(kKeptFrames);
    std::chrono::duration<double, std::micro> spent{0.0};
    std::size_t allocations = 0;
    for (auto _ : state) {
        const std::size_t allocatedBefore = sl::bench::allocationCount();
        const auto start = std::chrono::steady_clock::now();
        battle.engine->step(kFrame);
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        allocations += sl::bench::allocationCount() - allocatedBefore;
        spent += took;
        if (steps.size() < kKeptFrames) steps.push_back(took.count() / 1000.0);
    }
    const auto frames = static_cast<double>(state.iterations());
    std::sort(steps.begin(), steps.end());
    state.counters["agents"] = agents;
    state.counters["us_per_agent"] = spent.count() / frames / agents;
    state.counters["step_ms_p95"] = steps.empty() ? 0.0 : steps[steps.size() * 95 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_SimulationStep)->Arg(7)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
