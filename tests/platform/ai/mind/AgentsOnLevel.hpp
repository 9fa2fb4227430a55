#pragma once

#include <string>
#include <vector>

#include "platform/ai/AgentGun.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/ai/Soldier.hpp"
#include "platform/ai/nav/CoverMap.hpp"
#include "platform/ai/nav/NavSurface.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "support/GameSceneTest.hpp"

namespace sl::test {

/// The shipped gameplay level, its player out of the fight unless a test brings it in (its guns
/// shoot at any agent's hit boxes by themselves), and agents copied from the shipped templates.
class AgentsOnLevel : public GameSceneTest {
protected:
    AgentsOnLevel() {
        AgentRoster::clear();
        NoiseBoard::clear();
        load(2);
        // The surface builds on first use: keep these tests' meshes out of the user's cache.
        the<NavSurface>().useCache = false;
        object("Player").setActive(false);
    }
    ~AgentsOnLevel() override { AgentRoster::clear(); }

    /// A soldier of template `kind` at `feet` that holds its post or walks `patrol`, its gun
    /// silent so that the fight cannot end the level.
    Soldier& soldier(const std::string& kind, const Vec3& feet, std::vector<ObjectRef> patrol = {}) {
        GameObject& copy =
            engine_.instantiate(*content_.objectTemplate(kind, engine_), {.position = feet}, [&](GameObject& held) {
                Soldier* s = held.getComponent<Soldier>();
                s->patrolPoints = std::move(patrol);
                s->patrolRadius = 0.0f;
                s->patrolPause = 0.0f;
            });
        Soldier& s = *copy.getComponent<Soldier>();
        if (AgentGun* gun = s.gun.get()) gun->setEnabled(false);
        return s;
    }
    /// A copy of template `kind` at `feet`, turned `yaw` degrees, that nothing can kill.
    GameObject& deathless(const std::string& kind, const Vec3& feet, float yaw = 0.0f) {
        return engine_.instantiate(*content_.objectTemplate(kind, engine_),
                                   {.position = feet, .rotation = quatFromEuler({0.0f, yaw, 0.0f})},
                                   [](GameObject& held) {
                                       AgentHealth* health = held.getComponent<AgentHealth>();
                                       health->health = health->maxHealth = 1e9f;
                                   });
    }
    /// An ally that is no mind, with a body: joined to the roster, it stands wherever the test
    /// puts it and never dies.
    GameObject& standingFoe(const Vec3& feet) {
        GameObject& foe = marker("Foe", feet);
        GameObject& torso = engine_.createObject("Torso", &foe);
        torso.setLayer(agents::kHitBoxLayer);
        torso.setLocalPosition({0.0f, 0.9f, 0.0f});
        engine_.addBehaviour<BoxCollider>(torso).setSize({0.5f, 1.8f, 0.3f});
        AgentRoster::join(foe, AgentSide::Ally);
        return foe;
    }
    GameObject& marker(const std::string& name, const Vec3& at) {
        GameObject& o = engine_.createObject(name);
        o.setPosition(at);
        return o;
    }
    /// True when the level stops the line from the eye of a threat standing at `threat` to a
    /// crouching body at `body` (both feet).
    bool levelHides(const Vec3& threat, const Vec3& body) {
        const Vec3 eye = threat + kUp * CoverMap::kThreatEyeHeight;
        const Vec3 hidden = body + kUp * CoverMap::kHiddenHeight;
        RayHit hit;
        return physics_.world().raycast(eye, glm::normalize(hidden - eye), glm::distance(eye, hidden), hit,
                                        kNavGeometryLayers);
    }
    /// True when a ball round `feet`'s body touches the level's static geometry.
    bool insideGeometry(const Vec3& feet) {
        return !physics_.world().overlapSphere(feet + kUp * 0.9f, 0.25f, kNavGeometryLayers).empty();
    }
};

}  // namespace sl::test
