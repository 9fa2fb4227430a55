// The cost of a ray cast through the physics layer against the same ray cast straight on Bullet,
// in one world of 200 boxes. BM_RaycastRatio times both in alternating batches and reports
// layer_ns, bullet_ns and ratio (layer over Bullet; the aim is 1.1 or less).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "platform/PlatformClasses.hpp"
#include "platform/core/Engine.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/BulletWorld.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/prefs/PrefStore.hpp"

namespace {

constexpr int kBoxes = 200;
constexpr int kRays = 256;
constexpr float kRayLength = 100.0f;

struct Field {
    sl::ClassRegistry classes;
    sl::MemoryPrefStore prefs;
    std::unique_ptr<sl::Engine> engine;
    std::unique_ptr<sl::PhysicsSystem> physics;
    std::vector<sl::Vec3> origins;
    std::vector<sl::Vec3> directions;

    Field() {
        sl::registerPlatformClasses(classes);
        engine = std::make_unique<sl::Engine>(classes, prefs);
        physics = std::make_unique<sl::PhysicsSystem>(*engine, sl::PhysicsLayers{});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f);
        std::uniform_real_distribution<float> size(0.5f, 4.0f);
        std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
        for (int i = 0; i < kBoxes; ++i) {
            sl::GameObject& o = engine->createObject("Box" + std::to_string(i));
            o.setPosition({across(random), across(random) * 0.1f, across(random)});
            engine->addBehaviour<sl::BoxCollider>(o).setSize({size(random), size(random), size(random)});
        }
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({across(random), 1.0f, across(random)});
            directions.push_back(glm::normalize(sl::Vec3(turn(random), turn(random) * 0.1f, turn(random))));
        }
        engine->step(1.0 / 50.0);
    }

    sl::PhysicsWorld& world() { return physics->world(); }

    int layerBatch() {
        int hits = 0;
        sl::RayHit hit;
        for (int i = 0; i < kRays; ++i)
            hits += world().raycast(origins[i], directions[i], kRayLength, hit) ? 1 : 0;
        return hits;
    }

    int bulletBatch() {
        int hits = 0;
        const btCollisionWorld& raw = world().impl().world;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = sl::toBt(origins[i]);
            const btVector3 to = sl::toBt(origins[i] + directions[i] * kRayLength);
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            raw.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
        }
        return hits;
    }
};

Field& field() {
    static Field f;
    return f;
}

void BM_RaycastLayer(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.layerBatch());
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastLayer);

void BM_RaycastBullet(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.bulletBatch());
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastBullet);

// Both in alternating batches, so drifts of the machine hit both alike.
void BM_RaycastRatio(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Field& f = field();
    Clock::duration layer{};
    Clock::duration bullet{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(f.layerBatch());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(f.bulletBatch());
        const auto t2 = Clock::now();
        layer += t1 - t0;
        bullet += t2 - t1;
    }
    const double rays = static_cast<double>(state.iterations()) * kRays;
    const double layerNs = std::chrono::duration<double, std::nano>(layer).count() / rays;
    const double bulletNs = std::chrono::duration<double, std::nano>(bullet).count() / rays;
    state.counters["layer_ns"] = layerNs;
    state.counters["bullet_ns"] = bulletNs;
    state.counters["ratio"] = layerNs / bulletNs;
}
BENCHMARK(BM_RaycastRatio)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
