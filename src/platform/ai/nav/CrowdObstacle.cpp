#include "platform/ai/nav/CrowdObstacle.hpp"

#include "platform/ai/nav/NavSurface.hpp"
#include "platform/core/GameObject.hpp"

namespace sl {

void CrowdObstacle::describe(ClassBuilder<CrowdObstacle>& c) {
    c.field("radius", &CrowdObstacle::radius);
    c.runtime("obstacle", &CrowdObstacle::obstacle_);
}

void CrowdObstacle::update() {
    // The first agent builds the surface: a level without agents never pays for a navmesh.
    NavSurface* surface = NavSurface::Instance();
    if (!surface || !surface->built()) return;
    // Joined on the first frame the surface is there; moved with its object from then on.
    if (obstacle_ < 0)
        obstacle_ = surface->addObstacle(gameObject().position(), radius);
    else
        surface->moveObstacle(obstacle_, gameObject().position());
}

void CrowdObstacle::onDisable() {
    if (NavSurface* surface = NavSurface::Instance(); surface && obstacle_ >= 0) surface->removeAgent(obstacle_);
    obstacle_ = -1;
}

}  // namespace sl
