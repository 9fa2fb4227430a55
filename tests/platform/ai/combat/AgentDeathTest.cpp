// An agent's health and death: the hooks and the death event in their order, once however many
// hits arrive, the ragdoll and the parts that stop; the hit boxes and the player's ray.

#include <gtest/gtest.h>

#include <algorithm>

#include "CombatTestSupport.hpp"
#include "platform/ai/AgentGun.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Log.hpp"
#include "weapons/raycastfire.hpp"

namespace sl {
namespace {

using Calls = std::vector<std::string>;

/// Notes the death event it is called by into the hooks' list, so the order shows in one place.
class DeathListener final : public Behaviour {
public:
    static constexpr std::string_view kClassName = "DeathListener";
    static void describe(ClassBuilder<DeathListener>& c) { c.op("Fallen", &DeathListener::Fallen); }
    void Fallen(ObjectRef agent) { hooks->calls.push_back("deathEvent " + (agent ? agent->name() : "?")); }
    test::RecordingHooks* hooks = nullptr;
};

class AgentDeath : public test::CombatTest {
protected:
    AgentDeath() { registerClass<DeathListener>(classes_); }

    /// `s` with an animated body, a gun and a death event that calls the listener with the agent.
    void arm(test::Soldier& s) {
        engine_.addBehaviour<Animator>(*s.root->findChild("Body"));
        engine_.addBehaviour<AgentGun>(engine_.createObject("Gun", s.root));
        GameObject& listener = engine_.createObject("Listener");
        engine_.addBehaviour<DeathListener>(listener).hooks = &hooks_;
        s.health->deathEvent.push_back({listener.ref(), "DeathListener", "Fallen", s.root->ref()});
    }
    static bool limp(const test::Soldier& s) {
        const GameObject* limbs[] = {s.torso, s.head};
        return std::all_of(std::begin(limbs), std::end(limbs), [](const GameObject* limb) {
            return !limb->getComponent<Rigidbody>()->isKinematic() && limb->hasTag(agents::kUntaggedTag);
        });
    }
    static bool partsRunning(const test::Soldier& s) {
        return s.root->findChild("Body")->getComponent<Animator>()->enabled() &&
               s.root->findChild("Gun")->getComponent<AgentGun>()->enabled() && s.mind->enabled();
    }
};

TEST_F(AgentDeath, RunsOnceForTwoHitsInOneFrameInItsOrder) {
    test::Soldier s = soldier("Rifleman", Vec3(0.0f), "Enemy", 30.0f);
    arm(s);
    hooks_.onDying = [&](GameObject&) {
        EXPECT_TRUE(limp(s)) << "the body goes limp before the game hears of the death";
        EXPECT_TRUE(partsRunning(s));
    };
    hooks_.onKilled = [&](GameObject&) {
        EXPECT_TRUE(partsRunning(s)) << "the parts stop after the kill is counted";
        EXPECT_TRUE(s.health->enabled());
    };
    frames(1);

    // One burst lands in one frame: the head shot kills, the hits after it find the health run out.
    engine_.sendMessage(*s.head, messages::Damage, 0.5f);
    engine_.sendMessage(*s.torso, messages::Damage, 40.0f);
    engine_.sendMessage(*s.torso, messages::Damage, 40.0f);
    s.health->applyDamage(10.0f);

    EXPECT_EQ(hooks_.take(), (Calls{"agentDying Rifleman", "deathEvent Rifleman", "agentKilled Rifleman"}));
    EXPECT_FALSE(partsRunning(s));
    EXPECT_FALSE(s.health->enabled());
    EXPECT_FALSE(s.health->alive());
    EXPECT_EQ(s.mind->stops, 1);
    EXPECT_FALSE(s.bar->activeSelf()) << "the health bar hides";
    EXPECT_FLOAT_EQ(s.health->health, 0.0f);
}

TEST_F(AgentDeath, LeavesTheBodyLyingForItsSecondsThenRemovesIt) {
    test::Soldier s = soldier("Rifleman", Vec3(0.0f));
    box("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
    s.health->bodySeconds = 2.0f;
    const ObjectRef body = s.root->ref();
    s.health->applyDamage(500.0f);
    seconds(1.9);
    ASSERT_TRUE(body);
    EXPECT_TRUE(limp(s));
    seconds(0.2);
    EXPECT_FALSE(body);
}

TEST_F(AgentDeath, RemembersWhoHurtItAndHowMuchLately) {
    test::Soldier s = soldier("Rifleman", Vec3(0.0f));
    GameObject& shooter = engine_.createObject("Shooter");
    s.health->applyDamage(10.0f, &shooter);
    seconds(1.0);
    s.health->Damage(5.0f);  // the player's rays and messages name nobody
    EXPECT_EQ(s.health->lastAttacker().get(), &shooter) << "an unnamed hit keeps the last known attacker";
    EXPECT_FLOAT_EQ(s.health->recentDamage(0.5), 5.0f);
    EXPECT_FLOAT_EQ(s.health->recentDamage(2.0), 15.0f);
    EXPECT_NEAR(s.health->lastHurtTime(), engine_.time().gameTime, 1e-9);
}

struct RayCase {
    const char* label;
    const char* limb;   ///< struck: "mixamorig:Head" or "Spine"
    bool linked;        ///< the hit box knows the agent's health
    float healthLost;   ///< from one ray of damage 1
    int headShotLines;  ///< "HeadShot!" lines logged
};

class PlayerRay : public AgentDeath, public ::testing::WithParamInterface<RayCase> {};

// The player's firer reaches a hit box twice: "Damage" sent up the struck object (the hit box and
// the agent's health take it) and the hit box's own call.
TEST_P(PlayerRay, ReachesTheHitBoxTwiceAndTheHealthOnce) {
    const RayCase& c = GetParam();
    test::Soldier s = soldier("Rifleman", {0.0f, 0.0f, 10.0f}, "Enemy", 1000.0f);
    GameObject& struck = c.limb == std::string("Spine") ? *s.torso : *s.head;
    if (!c.linked) struck.getComponent<AgentHitBox>()->health = nullptr;
    GameObject& firerObject = engine_.createObject("Firer");
    firerObject.setPosition({0.0f, struck.position().y, 0.0f});
    raycastfire& firer = engine_.addBehaviour<raycastfire>(firerObject);
    firer.damage = 1.0f;
    firer.inaccuracy = 0.0f;
    frames(1);

    LogCapture log;
    firer.fire();
    EXPECT_EQ(firer.hitBoxHits(), 1);
    EXPECT_FLOAT_EQ(1000.0f - s.health->health, c.healthLost);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), std::string("HeadShot!")), c.headShotLines);
    const std::vector<Noise> heard = NoiseBoard::since(-1.0);
    ASSERT_EQ(heard.size(), 1u) << "agents hear the shot";
    EXPECT_EQ(heard.front().source.get(), &firerObject);
}

INSTANTIATE_TEST_SUITE_P(Limbs, PlayerRay,
                         ::testing::Values(
                             // 2 x 100 through the head box; the message going up also reaches the torso box the head
                             // hangs from and the health's own receiver, 1 each.
                             RayCase{"head", "mixamorig:Head", true, 202.0f, 1},
                             RayCase{"torso", "Spine", true, 3.0f, 0},
                             // Unlinked, the head box hurts nobody but still reports the head shot.
                             RayCase{"unlinked_head", "mixamorig:Head", false, 2.0f, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AgentDeath, HitBoxesTakeTheHooksRuleBeforeAnyDamage) {
    test::Soldier s = soldier("Rifleman", Vec3(0.0f));
    const AgentHitBox& head = *s.head->getComponent<AgentHitBox>();
    const AgentHitBox& torso = *s.torso->getComponent<AgentHitBox>();
    EXPECT_TRUE(head.HeadHitBox);
    EXPECT_FLOAT_EQ(head.damageMultiplyer, 100.0f);
    EXPECT_FALSE(torso.HeadHitBox);
    EXPECT_FLOAT_EQ(torso.damageMultiplyer, 1.0f) << "other boxes keep the multiplier the scene gives";
}

}  // namespace
}  // namespace sl
