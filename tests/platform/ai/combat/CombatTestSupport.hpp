#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentHooks.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/AgentMind.hpp"
#include "platform/ai/NoiseBoard.hpp"
#include "platform/ai/Ragdoll.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "weapons/WeaponTestSupport.hpp"

namespace sl::test {

/// Notes every hook the package calls, in order, as "hook Object" or "hook Object damage"; the
/// game's own rule for hit boxes (a name with "Head" makes the head) stands in for the game's.
class RecordingHooks final : public AgentHooks {
public:
    RecordingHooks() { AgentHooks::install(this); }
    ~RecordingHooks() override { AgentHooks::install(nullptr); }
    RecordingHooks(const RecordingHooks&) = delete;
    RecordingHooks& operator=(const RecordingHooks&) = delete;

    void agentDying(GameObject& agent) override {
        note("agentDying", agent);
        if (onDying) onDying(agent);
    }
    void agentKilled(GameObject& agent) override {
        note("agentKilled", agent);
        if (onKilled) onKilled(agent);
    }
    void meleeHit(GameObject& target, float damage) override { note("meleeHit", target, damage); }
    bool bulletStruck(GameObject& struck, float damage) override {
        note("bulletStruck", struck, damage);
        return takesBullets;
    }
    void bulletLanded(GameObject& bullet) override { note("bulletLanded", bullet); }
    void explosionCaught(GameObject& caught, float damage) override { note("explosionCaught", caught, damage); }
    void hitBoxCreated(AgentHitBox& box) override {
        if (box.gameObject().name().find("Head") == std::string::npos) return;
        box.HeadHitBox = true;
        box.damageMultiplyer = 100.0f;
    }

    /// The calls so far, leaving the list empty.
    std::vector<std::string> take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    /// What `bulletStruck` answers: true when the game took the damage itself.
    bool takesBullets = false;
    std::function<void(GameObject&)> onDying;
    std::function<void(GameObject&)> onKilled;

private:
    void note(const char* hook, const GameObject& object) { calls.push_back(std::string(hook) + " " + object.name()); }
    void note(const char* hook, const GameObject& object, float damage) {
        calls.push_back(std::string(hook) + " " + object.name() + " " + std::to_string(static_cast<int>(damage)));
    }
};

/// A mind that notes when its health stops it.
class StillMind final : public AgentMind {
public:
    static constexpr std::string_view kClassName = "StillMind";
    void stopForDeath() override { ++stops; }
    int stops = 0;
};

/// A soldier built in code: a root tagged `tag` with its health, ragdoll and mind, a "Body" whose
/// limbs are kinematic hit-box cubes (a torso, and a head jointed to it), a health bar, and room
/// for whatever a test adds.
struct Soldier {
    GameObject* root = nullptr;
    AgentHealth* health = nullptr;
    StillMind* mind = nullptr;
    GameObject* torso = nullptr;
    GameObject* head = nullptr;
    GameObject* bar = nullptr;
};

/// The headless game with the package's hooks recorded and a way to build soldiers.
class CombatTest : public WeaponTest {
protected:
    CombatTest() {
        registerClass<StillMind>(classes_);
        NoiseBoard::clear();
    }

    /// A limb of `soldier`: a cube of `size` at `position`, kinematic, a hit box of its health.
    GameObject& limb(Soldier& soldier, const std::string& name, GameObject& parent, const Vec3& position,
                     const Vec3& size = Vec3(0.4f)) {
        GameObject& part = box(name, position, size, agents::kHitBoxLayer, &parent);
        part.setTag(std::string(agents::kHitBoxTag.name));
        engine_.addBehaviour<Rigidbody>(part).setKinematic(true);
        engine_.addBehaviour<AgentHitBox>(part).health = soldier.health;
        return part;
    }

    /// A soldier standing at `feet`, on the side `tag`, with `hitPoints` of health.
    Soldier soldier(const std::string& name, const Vec3& feet, const std::string& tag = "Enemy",
                    float hitPoints = 100.0f) {
        Soldier s;
        s.root = &engine_.createObject(name);
        s.root->setTag(tag);
        s.root->setLayer(9);
        s.root->setPosition(feet);
        s.health = &engine_.addBehaviour<AgentHealth>(*s.root);
        s.health->health = s.health->maxHealth = hitPoints;
        s.mind = &engine_.addBehaviour<StillMind>(*s.root);
        GameObject& body = engine_.createObject("Body", s.root);
        body.setPosition(feet);
        s.torso = &limb(s, "Spine", body, feet + Vec3(0.0f, 1.2f, 0.0f), {0.5f, 0.7f, 0.3f});
        s.head = &limb(s, "mixamorig:Head", *s.torso, feet + Vec3(0.0f, 1.75f, 0.0f), Vec3(0.3f));
        s.bar = &engine_.createObject("HealthBar", s.root);
        s.health->healthDisplay = s.bar->ref();
        Ragdoll& ragdoll = engine_.addBehaviour<Ragdoll>(*s.root);
        for (GameObject* part : {s.torso, s.head}) {
            ragdoll.bodies.push_back(part->getComponent<Rigidbody>());
            ragdoll.colliders.push_back(part->getComponent<Collider>());
        }
        return s;
    }

    RecordingHooks hooks_;
};

}  // namespace sl::test
