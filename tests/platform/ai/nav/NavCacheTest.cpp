// The navmesh cache: a second start reads the mesh its first one built, and a file that is
// damaged in any way is built again and written over, never used.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "NavTestSupport.hpp"
#include "platform/ai/nav/NavMeshCache.hpp"
#include "platform/core/Log.hpp"

namespace sl::test {
namespace {

namespace fs = std::filesystem;

// Where the header keeps its fields.
constexpr std::size_t kVersionOffset = 8;
// The key fills the 8 bytes from here. These offsets repeat the layout of the cache file by hand:
// if the header changes, they must change too, or the damage below hits another field than its
// label says.
constexpr std::size_t kKeyOffset = 16;
constexpr std::size_t kHeaderSize = 40;

class NavCacheTest : public NavTest {
protected:
    // The wall spans z -5 to 5 across the straight way from x -4 to x 4, which forces a bend into
    // every path of these tests. The link makes the stored mesh carry more than plain floor.
    NavCacheTest() {
        floor();
        box("Wall", {0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 10.0f});
        link({6.0f, 0.0f, 6.0f}, {8.0f, 0.0f, 8.0f});
    }

    /// A fresh surface in place of the last one; its mesh is ready.
    NavSurface& restart() {
        // The first call finds no level to destroy. Later ones leave references from an earlier
        // `restart()` dangling, so whatever a test still needs must be copied out before.
        if (GameObject* old = engine_.find("Level")) engine_.destroy(*old);
        frames(1);
        NavSurface& nav = surface(true);
        EXPECT_TRUE(nav.ready());
        return nav;
    }
    /// The one cache file there is.
    fs::path cacheFile() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(cacheDirectory()))
            files.push_back(entry.path());
        // Exactly one file also means that a rebuild leaves no second or half-written file beside
        // it.
        EXPECT_EQ(files.size(), 1u);
        return files.empty() ? fs::path() : files.front();
    }
    std::vector<Vec3> pathRoundTheWall(NavSurface& nav) {
        std::vector<Vec3> corners;
        EXPECT_EQ(awaitPath(nav, nav.requestPath({-4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}), corners), PathState::Found);
        return corners;
    }
};

TEST_F(NavCacheTest, ASecondStartLoadsTheBuiltMeshAndFindsTheSamePaths) {
    NavSurface& first = restart();
    EXPECT_EQ(first.world()->origin(), NavMeshOrigin::Built);
    // Path and spot count are kept as values, because the second `restart()` destroys the surface
    // `first` refers to.
    const std::vector<Vec3> built = pathRoundTheWall(first);
    const std::size_t spots = first.coverSpots().size();
    EXPECT_TRUE(fs::exists(cacheFile()));

    NavSurface& second = restart();
    EXPECT_EQ(second.world()->origin(), NavMeshOrigin::Cached);
    // The corners are compared exactly, with no tolerance: the loaded mesh has to give the very
    // same floats as the built one.
    EXPECT_EQ(pathRoundTheWall(second), built);
    EXPECT_EQ(second.coverSpots().size(), spots);
}

TEST_F(NavCacheTest, ADamagedFileIsRebuiltAndWrittenOver) {
    const std::vector<Vec3> path = pathRoundTheWall(restart());
    const fs::path file = cacheFile();
    const std::string good = readBytes(file);
    // The last case needs the real key: stored under it, the bytes get a valid header and are
    // found by the next start, so the refusal has to come from reading the mesh itself. `memcpy`
    // reads the number without asking for alignment.
    const std::uint64_t key = [&] {
        std::uint64_t k = 0;
        std::memcpy(&k, good.data() + kKeyOffset, sizeof k);
        return k;
    }();
    const struct {
        const char* label;
        std::function<void()> damage;
    } cases[] = {
        {"truncated", [&] { writeBytes(file, good.substr(0, good.size() / 2)); }},
        {"header only", [&] { writeBytes(file, good.substr(0, kHeaderSize)); }},
        {"shorter than a header", [&] { writeBytes(file, good.substr(0, 7)); }},
        {"empty", [&] { writeBytes(file, ""); }},
        {"a flipped byte in the mesh",
         [&] {
             std::string bad = good;
             // Picks the middle of the part after the header: in a file of 1040 bytes that is 40 +
             // 1000 / 2 = byte 540. The XOR flips a single bit and leaves the length as it was.
             bad[kHeaderSize + (bad.size() - kHeaderSize) / 2] ^= 0x10;
             writeBytes(file, bad);
         }},
        {"another version",
         [&] {
             std::string bad = good;
             ++bad[kVersionOffset];
             writeBytes(file, bad);
         }},
        {"another magic",
         [&] {
             std::string bad = good;
             bad[0] = 'X';
             writeBytes(file, bad);
         }},
        {"a sound header over bytes that are no mesh",
         [&] { NavMeshCache(cacheDirectory()).store(key, std::vector<unsigned char>(good.size(), 0x5a)); }},
    };
    // The cases share one file and run in order. Each rebuild restores the good bytes, and
    // `damage` starts from `good` again, so no case inherits the harm of the one before.
    for (const auto& c : cases) {
        c.damage();
        NavSurface& nav = restart();
        EXPECT_EQ(nav.world()->origin(), NavMeshOrigin::Built) << c.label;
        // Equality with the first file also demands that building is repeatable: the same level
        // must give the same bytes.
        EXPECT_EQ(readBytes(file), good) << c.label << ": written over";
        EXPECT_EQ(pathRoundTheWall(nav), path) << c.label;
    }
}

TEST_F(NavCacheTest, AnUnwritableFolderMeansRunningWithoutTheCache) {
    // The cache folder's place is taken by a file: no folder can be made there.
    writeBytes(cacheDirectory(), "in the way");
    // Must exist before `restart()`, during which the failed write is logged.
    LogCapture log;
    NavSurface& nav = restart();
    EXPECT_EQ(nav.world()->origin(), NavMeshOrigin::Built);
    // A straight path has two corners, its start and its end; a third proves that it bends round
    // the wall.
    EXPECT_GE(pathRoundTheWall(nav).size(), 3u) << "the mesh works all the same";
    int warnings = 0;
    for (const std::string& line : log.lines())
        warnings += line.find("cannot write the navmesh cache") != std::string::npos ? 1 : 0;
    // One warning for the failed write: none would hide the trouble, and more would repeat it.
    EXPECT_EQ(warnings, 1);
}

TEST_F(NavCacheTest, WithoutTheCacheNothingIsReadOrWritten) {
    // Calls `surface(false)` directly, since `restart()` always turns the cache on.
    NavSurface& nav = surface(false);
    ASSERT_TRUE(nav.ready());
    EXPECT_EQ(nav.world()->origin(), NavMeshOrigin::Built);
    EXPECT_FALSE(fs::exists(cacheDirectory()));
}

// Needs no engine or level: the key is computed from a plain input value, here one triangle and
// one link.
TEST(NavMeshKey, ChangesWithEveryInputAndOnlyWithThem) {
    NavMeshInput base;
    base.geometry.vertices = {0, 0, 0, 0, 0, 1, 1, 0, 0};
    base.geometry.indices = {0, 1, 2};
    base.links = {{{0, 0, 0}, {1, 0, 1}, 0.6f, true}};
    const std::uint64_t key = navMeshKey(base);
    // A copy has its arrays at other addresses, so an equal key shows that the contents count and
    // not where they are stored.
    EXPECT_EQ(navMeshKey(NavMeshInput(base)), key);
    const struct {
        const char* label;
        std::function<void(NavMeshInput&)> change;
    } changes[] = {
        {"a corner moved by a millimetre", [](NavMeshInput& i) { i.geometry.vertices[3] += 0.001f; }},
        {"triangle corners in another order",
         [](NavMeshInput& i) { std::swap(i.geometry.indices[1], i.geometry.indices[2]); }},
        {"a link's end", [](NavMeshInput& i) { i.links[0].end.y = 2.0f; }},
        {"a link one way", [](NavMeshInput& i) { i.links[0].bidirectional = false; }},
        {"a link's radius", [](NavMeshInput& i) { i.links[0].radius = 1.0f; }},
        {"no link", [](NavMeshInput& i) { i.links.clear(); }},
        {"the cell size", [](NavMeshInput& i) { i.settings.cellSize = 0.2f; }},
        {"the agent's radius", [](NavMeshInput& i) { i.settings.agentRadius = 0.5f; }},
        {"the climb", [](NavMeshInput& i) { i.settings.maxClimb = 0.3f; }},
    };
    for (const auto& c : changes) {
        // Every change is made to a fresh copy of `base`, so a differing key can be put down to
        // that one change.
        NavMeshInput changed = base;
        c.change(changed);
        EXPECT_NE(navMeshKey(changed), key) << c.label;
    }
}

}  // namespace
}  // namespace sl::test
