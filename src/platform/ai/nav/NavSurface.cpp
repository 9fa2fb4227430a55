/*
 * Joins the navmesh to the scene: it collects static colliders and links, has a NavWorld made from
 * them and passes calls on to its query, planner, crowd and cover. The world is made lazily by the
 * first call that needs a mesh, and a failure is remembered. Calls that can come first go through
 * ready(); those that take an id, ticket or spot from an earlier call only test `world_` and
 * otherwise do nothing or return a neutral value. Each frame, update() advances the planner and
 * the crowd, but never starts a build.
 */
#include "platform/ai/nav/NavSurface.hpp"

#include <string>

#include "platform/ai/nav/NavLink.hpp"
#include "platform/ai/nav/NavMeshCache.hpp"
#include "platform/ai/nav/NavWorld.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneInstance.hpp"
#include "platform/os/UserFolders.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/StaticGeometry.hpp"

namespace sl {
namespace {

// The box a point is looked for in on the mesh: wide enough for a body's centre, tall enough for
// a point a storey off.
constexpr Vec3 kPlacementExtents{2.0f, 4.0f, 2.0f};

BehaviourRef<NavSurface> instance;

// The active links under `object`, as the builder reads them; a link without its other end is
// left out with a warning.
void gatherLinks(const GameObject& object, std::vector<NavLinkDef>& out) {
    // An inactive object ends the walk here, so the links on its children are left out as well.
    if (!object.activeInHierarchy()) return;
    for (const auto& behaviour : object.behaviours()) {
        const auto* link = dynamic_cast<const NavLink*>(behaviour.get());
        if (!link || !link->enabled()) continue;
        if (const GameObject* end = link->end.get())
            out.push_back({object.position(), end->position(), link->radius, link->bidirectional});
        else
            Log::warning("NavLink on " + object.name() + " has no end; left out of the navmesh");
    }
    for (const GameObject* child : object.children())
        gatherLinks(*child, out);
}

// Walks the active scene first, then the persistent one. The order matters: it sets each link's
// index, which becomes its id in the mesh, and it goes into the cache key.
std::vector<NavLinkDef> activeLinks(const Engine& engine) {
    std::vector<NavLinkDef> out;
    for (const GameObject* root : engine.activeScene().roots)
        gatherLinks(*root, out);
    for (const GameObject* root : engine.persistentScene().roots)
        gatherLinks(*root, out);
    return out;
}

}  // namespace

void NavSurface::describe(ClassBuilder<NavSurface>& c) {
    c.field("agentRadius", &NavSurface::agentRadius);
    c.field("agentHeight", &NavSurface::agentHeight);
    c.field("maxClimb", &NavSurface::maxClimb);
    c.field("maxSlope", &NavSurface::maxSlope);
    c.field("cellSize", &NavSurface::cellSize);
    c.field("cellHeight", &NavSurface::cellHeight);
    c.field("layers", &NavSurface::layers);
    c.field("maxAgents", &NavSurface::maxAgents);
    c.field("pathBudget", &NavSurface::pathBudget);
    c.field("useCache", &NavSurface::useCache);
}

NavSurface* NavSurface::Instance() {
    return sceneInstance(instance, InstanceLookup::EveryAccess);
}

// The constructor and destructor are defined here because the header only declares NavWorld, and
// destroying the unique_ptr needs the full type.
NavSurface::NavSurface() = default;
NavSurface::~NavSurface() = default;

// Sets the flag that stops ready() from trying again, so the warning is logged once. Returns false
// so that ready() can return the call directly.
bool NavSurface::fail(std::string_view why) {
    failed_ = true;
    Log::warning("NavSurface: " + std::string(why) + "; agents will not move");
    return false;
}

// Has three outcomes: a world that exists is reused, an earlier failure is reported at once, and
// otherwise the build runs inside this call. Settings and links are read only then, so later
// changes to them do not alter a mesh already built.
bool NavSurface::ready() {
    if (world_) return true;
    // Without this, every call on a level with no ground would export the geometry and build
    // again.
    if (failed_) return false;
    PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (!physics) return fail("no physics world");
    // Colliders moved since the last step would otherwise be read where they stood.
    physics->syncTransforms();
    // The settings are filled by position, so their order must match the fields of
    // NavBuildSettings.
    NavMeshInput input{exportStaticGeometry(*physics, layers),
                       activeLinks(engine()),
                       {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight}};
    // Lives only until this function returns; when caching is off, make() gets a null pointer
    // instead.
    std::optional<NavMeshCache> cache;
    if (useCache) cache.emplace(cacheFolder() / "strikeline");
    NavWorldDef def;
    def.maxAgents = maxAgents;
    // Cover is tested against the same layers that shape the mesh.
    def.cover.obstacles = layers;
    world_ = NavWorld::make(input, cache ? &*cache : nullptr, *physics, def);
    return world_ ? true : fail("the level has no walkable ground");
}

// Collects the same input as ready(), but neither syncs the colliders first nor builds anything.
// The settings list is positional here too.
NavMeshInput NavSurface::meshInput() const {
    NavMeshInput input{{}, activeLinks(engine()), {agentRadius, agentHeight, maxClimb, maxSlope, cellSize, cellHeight}};
    if (const PhysicsWorld* physics = engine().service<PhysicsWorld>())
        input.geometry = exportStaticGeometry(*physics, layers);
    return input;
}

void NavSurface::update() {
    const double dt = time().deltaTime;
    // Tests `world_` rather than ready(), so a scene that never asks for navigation never pays for
    // a build. A frozen frame serves no paths either.
    if (!world_ || dt <= 0.0) return;
    world_->planner().serve(pathBudget);
    world_->crowd().update(static_cast<float>(dt));
}

// Frees the world now rather than in the destructor; after this, calls that only test `world_` do
// nothing.
void NavSurface::onDestroy() {
    world_.reset();
}

// May build the mesh on first use, which is why it is not const. Only the position is returned;
// the polygon it lies on is dropped.
std::optional<Vec3> NavSurface::nearestPoint(const Vec3& point, const Vec3& extents) {
    if (!ready()) return std::nullopt;
    const std::optional<MeshPoint> found = world_->query().nearest(point, extents);
    return found ? std::optional<Vec3>(found->position) : std::nullopt;
}

std::optional<Vec3> NavSurface::randomPointNear(const Vec3& centre, float radius) {
    if (!ready()) return std::nullopt;
    // Draws from the engine's shared generator, so each call moves that sequence on.
    return world_->query().randomPointNear(centre, radius, kPlacementExtents, engine().random());
}

// When there is no mesh the ticket is a default one, and pathResult() answers Failed for it.
PathTicket NavSurface::requestPath(const Vec3& from, const Vec3& to) {
    if (!ready()) return {};
    return world_->planner().request(from, to, kPlacementExtents);
}

// Without a world, `corners` is left as it was.
PathState NavSurface::pathResult(PathTicket ticket, std::vector<Vec3>& corners) {
    return world_ ? world_->planner().result(ticket, corners) : PathState::Failed;
}

void NavSurface::forget(PathTicket ticket) {
    if (world_) world_->planner().forget(ticket);
}

// The first agent may trigger the build. Without a mesh the answer is -1, the same as for a full
// crowd.
int NavSurface::addAgent(const Vec3& position, const CrowdAgentDef& def) {
    return ready() ? world_->crowd().add(position, def, kPlacementExtents) : -1;
}

// No world means no agent was ever added, so this and the calls below need not build one.
void NavSurface::removeAgent(int agent) {
    if (world_) world_->crowd().remove(agent);
}

bool NavSurface::moveTo(int agent, const Vec3& target) {
    return world_ && world_->crowd().moveTo(agent, target, kPlacementExtents);
}

void NavSurface::stop(int agent) {
    if (world_) world_->crowd().stop(agent);
}

void NavSurface::setMaxSpeed(int agent, float speed) {
    if (world_) world_->crowd().setMaxSpeed(agent, speed);
}

// With no world this reads as the origin, which cannot be told from a real position there; built()
// tells the two apart.
Vec3 NavSurface::agentPosition(int agent) const {
    return world_ ? world_->crowd().position(agent) : Vec3(0.0f);
}

Vec3 NavSurface::agentVelocity(int agent) const {
    return world_ ? world_->crowd().velocity(agent) : Vec3(0.0f);
}

bool NavSurface::onLink(int agent) const {
    return world_ && world_->crowd().onLink(agent);
}

void NavSurface::warp(int agent, const Vec3& position) {
    if (world_) world_->crowd().warp(agent, position, kPlacementExtents);
}

int NavSurface::addObstacle(const Vec3& position, float radius) {
    // Builds on demand like addAgent(), since an obstacle may be registered before any agent.
    return ready() ? world_->crowd().addObstacle(position, radius, kPlacementExtents) : -1;
}

void NavSurface::moveObstacle(int obstacle, const Vec3& position) {
    if (world_) world_->crowd().moveObstacle(obstacle, position, kPlacementExtents);
}

const std::vector<CoverSpot>& NavSurface::coverSpots() {
    // Static, so the returned reference stays valid when there is no mesh.
    static const std::vector<CoverSpot> none;
    return ready() ? world_->cover().spots() : none;
}

std::vector<std::pair<const CoverSpot*, float>> NavSurface::bestCover(const Vec3& from, const Vec3& threat,
                                                                      float maxDistance, int count, int owner) {
    // Needed on each call, not just for the build, because the lines of sight are tested against
    // the physics world as it is now.
    const PhysicsWorld* physics = engine().service<PhysicsWorld>();
    if (!ready() || !physics) return {};
    return world_->cover().best(*physics, layers, from, threat, maxDistance, count, owner);
}

// Does not build: a spot to reserve can only come from a world that already exists.
bool NavSurface::reserveCover(const CoverSpot* spot, int owner) {
    return world_ && world_->cover().reserve(spot, owner);
}

void NavSurface::releaseCover(int owner) {
    if (world_) world_->cover().release(owner);
}

}  // namespace sl
