#pragma once

#include <string>

#include "platform/ai/AgentGun.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/ai/Soldier.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"

namespace sl::test {

/// A headless physics scene built in code for the agents' minds: fighters with a body that rays
/// strike, soldiers of either side, the player, walls. The class-wide boards (roster, noises)
/// start empty for each test.
class MindTest : public PhysicsTest {
protected:
    MindTest() { clearBoards(); }
    ~MindTest() override { clearBoards(); }

    static void clearBoards() {
        AgentRoster::clear();
        NoiseBoard::clear();
    }

    /// A body that rays strike, on the hit-box layer, 1.8 high with its feet at its object.
    void body(GameObject& fighter) {
        GameObject& torso = engine_.createObject("Torso", &fighter);
        torso.setLayer(14);
        torso.setTag("HitBox");
        torso.setLocalPosition({0.0f, 0.9f, 0.0f});
        engine_.addBehaviour<BoxCollider>(torso).setSize({0.5f, 1.8f, 0.3f});
    }
    /// A fighter that is no agent: an object with a body, tagged `tag`.
    GameObject& dummy(const std::string& name, const Vec3& feet, const std::string& tag = "Untagged") {
        GameObject& o = engine_.createObject(name);
        o.setTag(tag);
        o.setPosition(feet);
        body(o);
        return o;
    }
    /// The player: tagged "Player", on its layer, with a body.
    GameObject& player(const Vec3& feet) {
        GameObject& p = dummy("Player", feet, "Player");
        p.setLayer(8);
        return p;
    }
    /// A soldier of `side` at `feet`, facing `yaw` degrees from +z, holding its post; built held
    /// so that its parts are there when it wakes. `withGun` gives it a gun at its shoulder that
    /// counts its rounds and fires no bullets.
    Soldier& soldier(const std::string& name, AgentSide side, const Vec3& feet, float yaw = 0.0f,
                     bool withGun = false) {
        GameObject& o = engine_.createHeldObject(name, nullptr, engine_.activeScene());
        if (withGun) {
            GameObject& gun = engine_.createObject("Gun", &o);
            gun.setLocalPosition({0.2f, 1.4f, 0.3f});
            engine_.addBehaviour<AgentGun>(gun);
        }
        o.setTag(side == AgentSide::Ally ? "Ally" : "Enemy");
        o.setLayer(side == AgentSide::Ally ? 10 : 9);
        o.setPosition(feet);
        o.setEulerAngles({0.0f, yaw, 0.0f});
        engine_.addBehaviour<AgentHealth>(o);
        Soldier& s = engine_.addBehaviour<Soldier>(o);
        s.patrolRadius = 0.0f;
        body(o);
        engine_.release(o);
        return s;
    }
    /// A wall of `size` standing on the ground with its foot's centre at `foot`.
    GameObject& wall(const Vec3& foot, const Vec3& size) {
        return box("Wall", foot + Vec3(0.0f, size.y * 0.5f, 0.0f), size);
    }
};

}  // namespace sl::test
