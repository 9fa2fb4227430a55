#pragma once

#include "platform/core/Behaviour.hpp"
#include "platform/data/ClassBuilder.hpp"

namespace sl {

/// Makes its object an obstacle of the level's crowd (the player): agents steer round it and never
/// push it; it joins once the level's navmesh is built and follows the object every frame while
/// enabled.
class CrowdObstacle final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "CrowdObstacle";
    static void describe(ClassBuilder<CrowdObstacle>& c);

    /// How far round its object the crowd keeps clear.
    float radius = 0.5f;

protected:
    void update() override;
    void onDisable() override;

private:
    int obstacle_ = -1;
};

}  // namespace sl
