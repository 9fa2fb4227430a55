/*
 * Turns navmesh bytes into a working world: the bytes come from the cache or a fresh build, Detour
 * takes a copy of them as its mesh, and the queries, planner and crowd are built on that mesh.
 * Both sources go through the same opening step, so cached and built bytes meet the same checks.
 * The cover search comes last, because it needs the finished mesh and query.
 */
#include "platform/ai/nav/NavWorld.hpp"

#include <cstring>

#include "platform/ai/nav/NavMeshCache.hpp"
#include "platform/core/Log.hpp"

namespace sl {
namespace {

// Nodes a one-call query (nearest point, straight walk) may open.
constexpr int kQueryNodes = 2048;

// Mesh bytes as Detour owns them: it frees them with the mesh.
unsigned char* detourCopy(const std::vector<unsigned char>& bytes) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
    if (copy) std::memcpy(copy, bytes.data(), bytes.size());
    return copy;
}

}  // namespace

// The initialisers run in member order: mesh_ takes over the pointer first, so the later ones must
// use mesh_ and not the emptied parameter. Destruction runs the other way, so the planner and
// crowd go before the query and mesh they were given.
NavWorld::NavWorld(DetourPtr<dtNavMesh> mesh, float agentRadius, const NavWorldDef& def)
    : mesh_(std::move(mesh)),
      query_(std::make_unique<NavQuery>(*mesh_, kQueryNodes)),
      planner_(std::make_unique<PathPlanner>(*mesh_, *query_)),
      crowd_(std::make_unique<NavCrowd>(*mesh_, *query_, def.maxAgents, agentRadius)) {}

NavWorld::~NavWorld() = default;

std::unique_ptr<NavWorld> NavWorld::open(const std::vector<unsigned char>& bytes, float agentRadius,
                                         const NavWorldDef& def) {
    if (bytes.empty()) return nullptr;
    DetourPtr<dtNavMesh> mesh(dtAllocNavMesh());
    unsigned char* data = detourCopy(bytes);
    // Either allocation may have failed alone; dtFree accepts null, so one branch covers both.
    if (!mesh || !data) {
        dtFree(data);
        return nullptr;
    }
    // On failure the mesh does not take the bytes.
    if (dtStatusFailed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    return std::unique_ptr<NavWorld>(new NavWorld(std::move(mesh), agentRadius, def));
}

std::unique_ptr<NavWorld> NavWorld::make(const NavMeshInput& input, const NavMeshCache* cache,
                                         const PhysicsWorld& physics, const NavWorldDef& def) {
    const float radius = input.settings.agentRadius;
    const std::uint64_t key = navMeshKey(input);
    std::unique_ptr<NavWorld> world;
    if (cache)
        if (const std::optional<std::vector<unsigned char>> stored = cache->load(key)) {
            // Stored bytes that Detour refuses leave world null, which leads on to a fresh build.
            world = open(*stored, radius, def);
            if (world) world->origin_ = NavMeshOrigin::Cached;
        }
    if (!world) {
        const std::vector<unsigned char> built = buildNavMeshData(input);
        world = open(built, radius, def);
        // An input without walkable ground ends here, before the store, so just bytes that opened
        // reach the cache.
        if (!world) return nullptr;
        if (cache && !cache->store(key, built))
            Log::warning("NavSurface: cannot write the navmesh cache " + cache->fileFor(key).string() +
                         "; running without it");
    }
    Log::debug(world->origin_ == NavMeshOrigin::Cached ? "NavSurface: navmesh loaded from the cache"
                                                       : "NavSurface: navmesh built");
    world->findCover(physics, def.cover);
    return world;
}

void NavWorld::findCover(const PhysicsWorld& physics, const CoverSearchDef& def) {
    cover_ = CoverMap(findCoverSpots(*mesh_, *query_, physics, def));
}

}  // namespace sl
