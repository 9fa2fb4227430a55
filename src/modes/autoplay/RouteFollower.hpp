#pragma once

#include <vector>

#include "modes/autoplay/AutoplayTuning.hpp"
#include "platform/ai/nav/NavTypes.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class NavSurface;

/// Walks a route over the navmesh toward a goal: asks the time-sliced planner for a path (again
/// when the goal has moved or the path has grown old), follows its corners one after another, and
/// tells when the body has stopped making progress along it.
class RouteFollower {
public:
    explicit RouteFollower(const AutoplayTuning& tuning) : tuning_(tuning) {}
    RouteFollower(const RouteFollower&) = delete;
    RouteFollower& operator=(const RouteFollower&) = delete;

    /// The horizontal direction (unit, or zero once there) to walk from `feet` toward `goal` at
    /// game time `now`. Until a path is answered, and without a surface, it is the straight line.
    Vec3 heading(NavSurface* surface, const Vec3& feet, const Vec3& goal, double now);
    /// True, once, when the body at `feet` has moved less than the tuning's progress in its stuck
    /// time while it meant to walk; standing on purpose (`walking` false) resets the count.
    bool stuck(const Vec3& feet, double now, bool walking);
    /// Drops the route and its request (the goal changed kind, the scene changed).
    void clear(NavSurface* surface);

private:
    void request(NavSurface& surface, const Vec3& feet, const Vec3& goal, double now);
    void collectAnswer(NavSurface& surface);

    const AutoplayTuning& tuning_;
    PathTicket ticket_;
    std::vector<Vec3> corners_;
    std::size_t next_ = 0;
    Vec3 goal_{0.0f};
    double askedAt_ = -1e9;
    bool hasGoal_ = false;
    Vec3 progressFrom_{0.0f};
    double progressSince_ = -1.0;
};

}  // namespace sl
