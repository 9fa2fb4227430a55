#include "modes/autoplay/RouteFollower.hpp"

#include "modes/autoplay/Ground.hpp"
#include "platform/ai/nav/NavSurface.hpp"

namespace sl {
namespace {

// Horizontal metres within which a corner counts as reached.
constexpr float kCornerReach = 0.45f;
// A goal that moved this far needs a new path at once.
constexpr float kGoalMoved = 2.0f;

}  // namespace

void RouteFollower::request(NavSurface& surface, const Vec3& feet, const Vec3& goal, double now) {
    if (ticket_.id != 0) surface.forget(ticket_);
    ticket_ = surface.requestPath(feet, goal);
    goal_ = goal;
    hasGoal_ = true;
    askedAt_ = now;
}

void RouteFollower::collectAnswer(NavSurface& surface) {
    if (ticket_.id == 0) return;
    std::vector<Vec3> corners;
    const PathState state = surface.pathResult(ticket_, corners);
    if (state == PathState::Pending) return;
    surface.forget(ticket_);
    ticket_ = {};
    if (state == PathState::Failed) return;
    corners_ = std::move(corners);
    // The first corner is where the body stood when it asked.
    next_ = corners_.size() > 1 ? 1 : 0;
}

Vec3 RouteFollower::heading(NavSurface* surface, const Vec3& feet, const Vec3& goal, double now) {
    if (surface) {
        const bool goalMoved = !hasGoal_ || glm::length(acrossGround(goal - goal_)) > kGoalMoved;
        if (goalMoved || now - askedAt_ >= tuning_.repathSeconds) request(*surface, feet, goal, now);
        collectAnswer(*surface);
    }
    while (next_ < corners_.size() && glm::length(acrossGround(corners_[next_] - feet)) <= kCornerReach)
        ++next_;
    if (next_ < corners_.size()) return groundDirection(corners_[next_] - feet);
    // No path yet, or its end is reached: the last stretch is straight.
    return glm::length(acrossGround(goal - feet)) <= kCornerReach ? Vec3(0.0f) : groundDirection(goal - feet);
}

bool RouteFollower::stuck(const Vec3& feet, double now, bool walking) {
    if (!walking || progressSince_ < 0.0 || glm::length(acrossGround(feet - progressFrom_)) >= tuning_.progressMetres) {
        progressFrom_ = feet;
        progressSince_ = now;
        return false;
    }
    if (now - progressSince_ < tuning_.stuckSeconds) return false;
    progressFrom_ = feet;
    progressSince_ = now;
    return true;
}

void RouteFollower::clear(NavSurface* surface) {
    if (surface && ticket_.id != 0) surface->forget(ticket_);
    ticket_ = {};
    corners_.clear();
    next_ = 0;
    hasGoal_ = false;
    askedAt_ = -1e9;
}

}  // namespace sl
