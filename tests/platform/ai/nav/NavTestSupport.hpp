#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/ai/nav/NavLink.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/ai/nav/NavWorld.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"
#include "support/ScratchFiles.hpp"

namespace sl::test {

/// Runs `frame` until `ticket` is answered or `maxFrames` have passed; returns its state.
template <class Frame>
PathState awaitPath(NavSurface& s, PathTicket ticket, std::vector<Vec3>& corners, Frame frame, int maxFrames = 200) {
    PathState state = s.pathResult(ticket, corners);
    for (int i = 0; i < maxFrames && state == PathState::Pending; ++i) {
        frame();
        state = s.pathResult(ticket, corners);
    }
    return state;
}

/// A physics test whose level gets a walkable surface, with the user's cache folder in a scratch
/// directory of the test's own.
class NavTest : public PhysicsTest {
protected:
    /// The walkable surface on an object "Level"; without the cache unless asked.
    NavSurface& surface(bool useCache = false) {
        GameObject& level = engine_.createObject("Level");
        NavSurface& s = engine_.addBehaviour<NavSurface>(level);
        s.useCache = useCache;
        return s;
    }
    /// An off-mesh link from `from` to `to`.
    NavLink& link(const Vec3& from, const Vec3& to, bool bidirectional = true) {
        GameObject& start = engine_.createObject("LinkStart");
        start.setPosition(from);
        GameObject& end = engine_.createObject("LinkEnd");
        end.setPosition(to);
        NavLink& l = engine_.addBehaviour<NavLink>(start);
        l.end = end.ref();
        l.bidirectional = bidirectional;
        return l;
    }
    /// Runs frames until `ticket` is answered or `maxFrames` have passed; returns its state.
    PathState awaitPath(NavSurface& s, PathTicket ticket, std::vector<Vec3>& corners) {
        return test::awaitPath(s, ticket, corners, [this] { frames(1); });
    }
    /// The game's folder in the scratch cache.
    std::filesystem::path cacheDirectory() const { return scratch_.path() / "strikeline"; }

    ScratchDirectory scratch_;
    ScopedEnvironmentVariable cacheHome_{"XDG_CACHE_HOME", scratch_.path().c_str()};
};

/// Vectors compared within 1 cm, named in failure messages.
inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 0.01f) {
    EXPECT_LE(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") against (" << expected.x << ", " << expected.y
        << ", " << expected.z << ")";
}

}  // namespace sl::test
