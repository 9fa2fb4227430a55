/*
 * Turns the level's triangles and links into the bytes of a single Detour tile. One rcConfig,
 * worked out from the settings and the bounds of the geometry, is shared by the Recast stages so
 * that they count in the same cells. The triangles become a grid of walkable cells, the cells
 * become polygons with a height detail mesh, and the links are added when Detour packs the tile.
 * Each stage needs the finished result of the one before. A stage that fails hands back null, and
 * the caller then gets an empty vector.
 */
#include "platform/ai/nav/NavMeshBuild.hpp"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

namespace sl {
namespace {

// Recast's objects, freed by its own functions.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Regions smaller than this (in cells) are dropped: the tops of crates and walls are no ground.
constexpr int kMinRegionCells = 8 * 8;
// Recast tries to merge a region smaller than this into a neighbour. At the default cell size, 400
// cells cover 400 * 0.15 * 0.15 = 9 square metres.
constexpr int kMergeRegionCells = 20 * 20;
// In metres, unlike the constants around it; configFor turns it into cells.
constexpr float kMaxEdgeLength = 12.0f;
// In cells: how far a simplified outline may stray from the raw border of the cells.
constexpr float kMaxSimplificationError = 1.3f;
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 6.0f;
constexpr float kDetailSampleMaxErrorCells = 1.0f;

// Must pass before configFor runs, which divides by both cell sizes. Radius and climb may be 0,
// but the slope must lie strictly between 0 and 90. A NaN fails its comparison and is refused too.
bool settingsUsable(const NavBuildSettings& s) {
    return s.cellSize > 0.0f && s.cellHeight > 0.0f && s.agentHeight > 0.0f && s.agentRadius >= 0.0f &&
           s.maxClimb >= 0.0f && s.maxSlope > 0.0f && s.maxSlope < 90.0f;
}

// Turns metres into whole cells, rounding against the agent: height and radius go up, climb goes
// down. The mesh may then miss a tight passage but does not promise one the agent cannot fit. With
// the defaults, height 1.8 / 0.1 gives 18 cells, climb 0.45 / 0.1 = 4.5 gives 4, and radius 0.4 /
// 0.15 = 2.67 gives 3.
rcConfig configFor(const NavMeshInput& input) {
    const NavBuildSettings& s = input.settings;
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.maxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
    c.maxSimplificationError = kMaxSimplificationError;
    c.minRegionArea = kMinRegionCells;
    c.mergeRegionArea = kMergeRegionCells;
    c.maxVertsPerPoly = kVertsPerPoly;
    c.detailSampleDist = kDetailSampleCells * s.cellSize;
    c.detailSampleMaxError = kDetailSampleMaxErrorCells * s.cellHeight;
    const std::vector<float>& v = input.geometry.vertices;
    rcCalcBounds(v.data(), static_cast<int>(v.size() / 3), c.bmin, c.bmax);
    // Room above the highest ground for an agent to stand on it.
    c.bmax[1] += s.agentHeight;
    // Counts cells along x and z from the bounds, so those must be set first; a level 30 m wide at
    // 0.15 m gives 200 cells.
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

// The walkable cells of the geometry, filtered as an agent of the settings walks: steps it can
// climb are kept, ledges and spans too low to stand in are dropped, and the area is shrunk by the
// agent's radius so a path keeps its body off the walls.
RecastPtr<rcCompactHeightfield> walkableCells(rcContext& ctx, const NavMeshInput& input, const rcConfig& c) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
    const std::vector<float>& v = input.geometry.vertices;
    const std::vector<int>& tris = input.geometry.indices;
    const int vertexCount = static_cast<int>(v.size() / 3);
    const int triangleCount = static_cast<int>(tris.size() / 3);
    // Zero means not walkable. The marking step only raises the triangles flatter than the slope
    // limit; steep ones stay 0 but are still rasterized, so they stand as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, v.data(), vertexCount, tris.data(), triangleCount,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, v.data(), vertexCount, tris.data(), areas.data(), triangleCount, *solid,
                              c.walkableClimb))
        return nullptr;
    // Runs before the other two filters because it makes spans walkable again; those it reopens
    // must still pass the ledge and headroom tests.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> cells(rcAllocCompactHeightfield());
    if (!cells || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *cells)) return nullptr;
    // The area is eroded before the regions are made, so that they cover only cells where the
    // agent's centre may be.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *cells)) return nullptr;
    // rcBuildRegions grows its regions from this distance field and cannot run without it.
    if (!rcBuildDistanceField(&ctx, *cells)) return nullptr;
    // The border size is 0 because a single tile has no neighbours to join.
    if (!rcBuildRegions(&ctx, *cells, 0, c.minRegionArea, c.mergeRegionArea)) return nullptr;
    return cells;
}

// Either both pointers are set or both are null, so a caller need only test `mesh`.
struct Polygons {
    RecastPtr<rcPolyMesh> mesh;
    RecastPtr<rcPolyMeshDetail> detail;
};

// Traces the regions into outlines, cuts those into convex polygons of at most six corners, then
// samples the cells again for surface height. A mesh with no polygons counts as a failure.
Polygons polygonsOf(rcContext& ctx, rcCompactHeightfield& cells, const rcConfig& c) {
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, cells, c.maxSimplificationError, c.maxEdgeLen, *contours)) return {};
    Polygons out{RecastPtr<rcPolyMesh>(rcAllocPolyMesh()), RecastPtr<rcPolyMeshDetail>(rcAllocPolyMeshDetail())};
    if (!out.mesh || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *out.mesh) || out.mesh->npolys == 0)
        return {};
    if (!out.detail ||
        !rcBuildPolyMeshDetail(&ctx, *out.mesh, cells, c.detailSampleDist, c.detailSampleMaxError, *out.detail))
        return {};
    // The query filter tests flags, not areas, so a polygon left at 0 would never be found or
    // walked on.
    for (int i = 0; i < out.mesh->npolys; ++i)
        out.mesh->flags[i] = out.mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    return out;
}

// The links laid out as Detour's builder reads them.
struct LinkArrays {
    // Six floats per link, start then end; the other arrays hold one entry per link.
    std::vector<float> verts;
    std::vector<float> radii;
    std::vector<unsigned short> flags;
    std::vector<unsigned char> areas;
    std::vector<unsigned char> directions;
    std::vector<unsigned int> ids;
};

// Every array grows once per link, so the same index describes the same link in all of them.
LinkArrays linkArrays(const std::vector<NavLinkDef>& links) {
    LinkArrays out;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const NavLinkDef& l = links[i];
        out.verts.insert(out.verts.end(), {l.start.x, l.start.y, l.start.z, l.end.x, l.end.y, l.end.z});
        out.radii.push_back(l.radius);
        out.flags.push_back(kWalkableFlag);
        out.areas.push_back(RC_WALKABLE_AREA);
        out.directions.push_back(l.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
        // The id is the index in the input list, which leads from a connection back to its link.
        out.ids.push_back(static_cast<unsigned int>(i));
    }
    return out;
}

}  // namespace

std::vector<unsigned char> buildNavMeshData(const NavMeshInput& input) {
    if (input.geometry.indices.size() < 3 || !settingsUsable(input.settings)) return {};
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    const rcConfig c = configFor(input);
    RecastPtr<rcCompactHeightfield> cells = walkableCells(ctx, input, c);
    if (!cells) return {};
    const Polygons polygons = polygonsOf(ctx, *cells, c);
    if (!polygons.mesh) return {};
    const rcPolyMesh& mesh = *polygons.mesh;
    const rcPolyMeshDetail& detail = *polygons.detail;
    const LinkArrays links = linkArrays(input.links);

    // The parameters only point into `mesh`, `detail` and `links`, so all three must live until
    // the tile is created.
    dtNavMeshCreateParams p{};
    p.verts = mesh.verts;
    p.vertCount = mesh.nverts;
    p.polys = mesh.polys;
    p.polyAreas = mesh.areas;
    p.polyFlags = mesh.flags;
    p.polyCount = mesh.npolys;
    p.nvp = mesh.nvp;
    p.detailMeshes = detail.meshes;
    p.detailVerts = detail.verts;
    p.detailVertsCount = detail.nverts;
    p.detailTris = detail.tris;
    p.detailTriCount = detail.ntris;
    p.offMeshConVerts = links.verts.data();
    p.offMeshConRad = links.radii.data();
    p.offMeshConFlags = links.flags.data();
    p.offMeshConAreas = links.areas.data();
    p.offMeshConDir = links.directions.data();
    p.offMeshConUserID = links.ids.data();
    p.offMeshConCount = static_cast<int>(input.links.size());
    rcVcopy(p.bmin, mesh.bmin);
    rcVcopy(p.bmax, mesh.bmax);
    // These three are in metres, not the cell counts held in `c`.
    p.walkableHeight = input.settings.agentHeight;
    p.walkableRadius = input.settings.agentRadius;
    p.walkableClimb = input.settings.maxClimb;
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    // Detour also refuses a mesh with too many vertices for its 16-bit indices; that ends in an
    // empty result like any other failure.
    if (!dtCreateNavMeshData(&p, &data, &size)) return {};
    // Copied so that the caller owns a plain vector; Detour's own buffer has to go back through
    // dtFree.
    std::vector<unsigned char> out(data, data + size);
    dtFree(data);
    return out;
}

}  // namespace sl
