// The cost of a ray cast through the physics layer against the same ray cast straight on Bullet,
// in one world of 200 boxes. BM_RaycastRatio times both in alternating batches and reports
// layer_ns, bullet_ns and ratio (layer over Bullet; the aim is 1.1 or less).
//
// Overlap queries in the same world (a 5 m ball, as an explosion's, and a turned box): the layer's
// query (a broadphase box query, then GJK on each candidate) against the two other ways Bullet
// offers: its contact test with a throwaway object, and a ghost object moved to the spot (whose
// pairs come from the broadphase update, which each query must run).

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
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

// One field of boxes, rays and query centres, drawn from a fixed seed and shared by the benchmarks
// here, puts the same questions to the physics layer and to the Bullet world inside it. The ray
// batches walk the same origins and directions and return their hits; the sphere queries walk the
// same centres with the same radius. Each result goes to DoNotOptimize, so the compiler cannot
// drop the query. The engine is stepped only while the field is built, so no timed loop includes a
// simulation step.
constexpr int kBoxes = 200;
constexpr int kRays = 256;
constexpr float kRayLength = 100.0f;
constexpr int kOverlaps = 256;
constexpr float kBlastRadius = 5.0f;

// Members are destroyed in reverse order: the physics system goes before the engine it was built
// on, and the engine before the registry and the preferences handed to it. Keep that order when
// adding members.
struct Field {
    sl::ClassRegistry classes;
    sl::MemoryPrefStore prefs;
    std::unique_ptr<sl::Engine> engine;
    std::unique_ptr<sl::PhysicsSystem> physics;
    std::vector<sl::Vec3> origins;
    std::vector<sl::Vec3> directions;
    std::vector<sl::Vec3> centres;

    Field() {
        sl::registerPlatformClasses(classes);
        engine = std::make_unique<sl::Engine>(classes, prefs);
        physics = std::make_unique<sl::PhysicsSystem>(*engine, sl::PhysicsLayers{});
        // Boxes, rays and centres draw from this one generator in turn, so an added or removed
        // draw changes everything generated after it, and the timings no longer compare with
        // earlier ones.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-50.0f, 50.0f);
        std::uniform_real_distribution<float> size(0.5f, 4.0f);
        std::uniform_real_distribution<float> turn(-1.0f, 1.0f);
        for (int i = 0; i < kBoxes; ++i) {
            sl::GameObject& o = engine->createObject("Box" + std::to_string(i));
            // Scaling the height by 0.1 squeezes the boxes into a slab: x and z span -50 to 50, y
            // only -5 to 5. The rays start at height 1 with their vertical part cut the same way,
            // so they mostly run along the slab instead of leaving it at once.
            o.setPosition({across(random), across(random) * 0.1f, across(random)});
            engine->addBehaviour<sl::BoxCollider>(o).setSize({size(random), size(random), size(random)});
        }
        for (int i = 0; i < kRays; ++i) {
            origins.push_back({across(random), 1.0f, across(random)});
            // Unit length matters: bulletBatch multiplies the direction by kRayLength to get the
            // end point, so from (-50, 1, 0) along (1, 0, 0) the ray ends at (50, 1, 0).
            directions.push_back(glm::normalize(sl::Vec3(turn(random), turn(random) * 0.1f, turn(random))));
        }
        for (int i = 0; i < kOverlaps; ++i)
            centres.push_back({across(random), 1.0f, across(random)});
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

    // Converting the vectors to Bullet's types is inside the loop, so it counts as part of the
    // direct cast's cost.
    int bulletBatch() {
        int hits = 0;
        const btCollisionWorld& raw = world().impl().world;
        for (int i = 0; i < kRays; ++i) {
            const btVector3 from = sl::toBt(origins[i]);
            const btVector3 to = sl::toBt(origins[i] + directions[i] * kRayLength);
            // A new callback for each ray: it keeps the closest hit fraction so far, so a reused
            // one would still report the last ray's hit and cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback result(from, to);
            raw.rayTest(from, to, result);
            hits += result.hasHit() ? 1 : 0;
        }
        return hits;
    }
};

// Counts the objects Bullet's contact test finds touching (their contacts come together).
struct CountTouching : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The probe can be on either side of the pair, so the other object is found by comparing
        // addresses.
        const btCollisionObject* other =
            a->getCollisionObject() == &probe ? b->getCollisionObject() : a->getCollisionObject();
        // A positive distance is a gap and does not count. Contacts A at -0.2, A at -0.1 and B at
        // 0.3 leave the count at 1: the second A repeats the last object, and B is apart.
        if (point.getDistance() <= 0.0f && other != last) ++touching;
        last = other;
        return 0.0f;
    }
    const btCollisionObject& probe;
    const btCollisionObject* last = nullptr;
    int touching = 0;
    explicit CountTouching(const btCollisionObject& p) : probe(p) {}
};

// A ghost object that is moved to each query point.
struct GhostProbe {
    explicit GhostProbe(btDiscreteDynamicsWorld& w) : world(w) {
        // Through this callback the world's pair cache tells a ghost which pairs begin and end;
        // without it the ghost's own cache, which touching() reads, would stay empty.
        world.getBroadphase()->getOverlappingPairCache()->setInternalGhostPairCallback(&pairs);
        ghost.setCollisionShape(&sphere);
        // The ghost detects overlaps but pushes nothing.
        ghost.setCollisionFlags(ghost.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(&ghost, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }
    // The order is fixed: move the ghost, refresh its bounding box, update the broadphase pairs,
    // run the narrow phase, then read the contacts. Without the refresh, the pairs would still
    // belong to the previous centre.
    int touching(const btVector3& centre) {
        ghost.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        world.updateSingleAabb(&ghost);
        world.getBroadphase()->calculateOverlappingPairs(world.getDispatcher());
        btHashedOverlappingPairCache* cache = ghost.getOverlappingPairCache();
        // Dispatches the ghost's own pairs only, not those of the whole world.
        world.getDispatcher()->dispatchAllCollisionPairs(cache, world.getDispatchInfo(), world.getDispatcher());
        int found = 0;
        btManifoldArray manifolds;
        for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
            // getAllContactManifolds appends, so contacts of the previous pair would be counted
            // again without this.
            manifolds.clear();
            // A pair has no algorithm until the dispatcher makes one for it; such a pair counts as
            // not touching.
            if (btCollisionAlgorithm* algorithm = cache->getOverlappingPairArray()[i].m_algorithm)
                algorithm->getAllContactManifolds(manifolds);
            bool touches = false;
            // Bounding boxes that overlap prove nothing yet, and a manifold may hold points still
            // slightly apart. A pair counts once if at least one point is at distance zero or
            // less.
            for (int m = 0; m < manifolds.size(); ++m)
                for (int p = 0; p < manifolds[m]->getNumContacts(); ++p)
                    touches = touches || manifolds[m]->getContactPoint(p).getDistance() <= 0.0f;
            found += touches ? 1 : 0;
        }
        return found;
    }
    btDiscreteDynamicsWorld& world;
    btGhostPairCallback pairs;
    btSphereShape sphere{kBlastRadius};
    btPairCachingGhostObject ghost;
};

// Built on the first call. The benchmarks call it before their timing loop, so construction is
// never timed.
Field& field() {
    static Field f;
    return f;
}

void BM_RaycastLayer(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.layerBatch());
    // One iteration casts the whole batch, so 1000 iterations report 256,000 items and the rate
    // reads as rays per second.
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
        // One reading ends the layer's batch and starts Bullet's, so no time falls between the
        // two.
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(f.bulletBatch());
        const auto t2 = Clock::now();
        layer += t1 - t0;
        bullet += t2 - t1;
    }
    // Rays per side, not both together: 1000 iterations make 256,000 rays, and 12.8 ms spent in
    // one side gives 50 ns a ray.
    const double rays = static_cast<double>(state.iterations()) * kRays;
    const double layerNs = std::chrono::duration<double, std::nano>(layer).count() / rays;
    const double bulletNs = std::chrono::duration<double, std::nano>(bullet).count() / rays;
    state.counters["layer_ns"] = layerNs;
    state.counters["bullet_ns"] = bulletNs;
    state.counters["ratio"] = layerNs / bulletNs;
}
BENCHMARK(BM_RaycastRatio)->MinTime(1.0);

void BM_OverlapSphereLayer(benchmark::State& state) {
    Field& f = field();
    for (auto _ : state)
        for (const sl::Vec3& centre : f.centres)
            benchmark::DoNotOptimize(f.world().overlapSphere(centre, kBlastRadius, sl::kAllLayers).size());
    state.SetItemsProcessed(state.iterations() * kOverlaps);
}
BENCHMARK(BM_OverlapSphereLayer);

void BM_OverlapBoxLayer(benchmark::State& state) {
    Field& f = field();
    // Made once outside the loop, so only the queries are timed.
    const sl::Quat turned = sl::quatFromEuler({0.0f, 30.0f, 0.0f});
    for (auto _ : state)
        for (const sl::Vec3& centre : f.centres)
            benchmark::DoNotOptimize(f.world().overlapBox(centre, {1.0f, 1.0f, 1.5f}, turned, sl::kAllLayers).size());
    state.SetItemsProcessed(state.iterations() * kOverlaps);
}
BENCHMARK(BM_OverlapBoxLayer);

void BM_OverlapSphereContactTest(benchmark::State& state) {
    Field& f = field();
    btSphereShape sphere(kBlastRadius);
    // Never added to the world: contactTest takes its bounds from the shape and the transform, so
    // setting the transform is enough to move it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    for (auto _ : state)
        for (const sl::Vec3& centre : f.centres) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), sl::toBt(centre)));
            // New for each centre, so the count and the last object seen start afresh.
            CountTouching result(probe);
            f.world().impl().world.contactTest(&probe, result);
            benchmark::DoNotOptimize(result.touching);
        }
    state.SetItemsProcessed(state.iterations() * kOverlaps);
}
BENCHMARK(BM_OverlapSphereContactTest);

// Last: the ghost stays in the world.
void BM_OverlapSphereGhost(benchmark::State& state) {
    Field& f = field();
    // The ghost is set up before the loop, so the timing covers moving and querying it, not adding
    // it.
    GhostProbe probe(f.world().impl().world);
    for (auto _ : state)
        for (const sl::Vec3& centre : f.centres)
            benchmark::DoNotOptimize(probe.touching(sl::toBt(centre)));
    state.SetItemsProcessed(state.iterations() * kOverlaps);
}
BENCHMARK(BM_OverlapSphereGhost);

}  // namespace

BENCHMARK_MAIN();
