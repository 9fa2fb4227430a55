#pragma once

#include <optional>

#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/Math.hpp"

namespace sl {

class GameObject;

/// An agent's movement over the walkable surface: a crowd agent that walks to a goal along the
/// crowd's path (never through walls), the body put where the crowd agent stands every frame,
/// and the watch on its progress: moving without getting nearer the goal for `stuckSeconds` marks
/// it stuck, for its mind to plan again.
class AgentLegs {
public:
    float stuckSeconds = 2.0f;
    /// Nearer than this to its goal it has arrived.
    float arriveDistance = 0.3f;
    /// Getting this much nearer the goal counts as progress.
    float progressStep = 0.3f;

    /// Joins the crowd of `surface` at `position`; false when off the mesh or the crowd is full.
    bool join(NavSurface& surface, const Vec3& position, const CrowdAgentDef& def);
    /// Leaves the crowd (death, disable); the body stays where it is.
    void leave();
    bool joined() const { return agent_ >= 0; }
    /// Its crowd agent's id while joined, else -1.
    int id() const { return agent_; }
    /// The surface it walks on while joined, else null.
    NavSurface* surface() const { return surface_; }

    /// Walks to the mesh point nearest `goal`; false (and standing still) when there is none.
    bool goTo(const Vec3& goal);
    /// Stops where it stands.
    void halt();
    void setSpeed(float speed);
    /// Puts it at the mesh point nearest `position` (the last way out of a stuck place).
    void warp(const Vec3& position);

    /// Once a frame: places `body` on the crowd agent and watches the progress. A body that
    /// something else moved away since takes the crowd agent with it.
    void follow(GameObject& body, double now);

    Vec3 position() const;
    Vec3 velocity() const;
    /// The goal it walks to, or nothing while it stands.
    const std::optional<Vec3>& goal() const { return goal_; }
    bool arrived() const;
    /// True once it has moved without progress for `stuckSeconds`; cleared by the next `goTo`.
    bool stuck() const { return stuck_; }

private:
    NavSurface* surface_ = nullptr;
    int agent_ = -1;
    std::optional<Vec3> goal_;
    std::optional<Vec3> placed_;  ///< where it last put the body
    float bestDistance_ = 0.0f;
    double lastProgress_ = 0.0;
    double now_ = 0.0;
    bool stuck_ = false;
};

}  // namespace sl
