// The roads between the agents and the game, in the real gameplay scene: what reaches the player
// from a bullet, a strike and a blast, the last bullet the hit indicator follows, the kill on the
// HUD, the head hit box and the agents' sound setting.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <functional>
#include <optional>

#include "flow/ProfileKeys.hpp"
#include "flow/SceneIndex.hpp"
#include "modes/GameAgentHooks.hpp"
#include "modes/InGameProperties.hpp"
#include "platform/ai/AgentBullet.hpp"
#include "platform/ai/AgentGrenade.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/AgentHitBox.hpp"
#include "platform/ai/AgentMelee.hpp"
#include "platform/ai/AgentMessages.hpp"
#include "platform/ai/AgentRoster.hpp"
#include "platform/ai/WalkingMind.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "player/playercontroller.hpp"
#include "support/GameSceneTest.hpp"

namespace sl {
namespace {

constexpr float kDamage = 7.0f;

class AgentHooksTest : public test::GameSceneTest {
public:
    // The player stands on the floor before anything is aimed at it.
    AgentHooksTest() {
        load(kGameplayScene);
        seconds(1.0);
    }

    Engine& engine() { return engine_; }

    playercontroller& player() { return *object("Player").getComponent<playercontroller>(); }
    InGameProperties& hud() { return *object("HUD").getComponent<InGameProperties>(); }
    /// The middle of the player's capsule.
    Vec3 chest() { return object("Player").position() + Vec3(0.0f, 1.0f, 0.0f); }
    float lost() { return player().maxhitpoints - player().hitpoints; }

    /// A bullet `distance` in front of the player's chest, flying at it.
    AgentBullet& bulletAtPlayer(const std::string& friendlyTag, float distance = 3.0f) {
        GameObject& o = engine_.createObject("Bullet");
        const Vec3 from = chest() + Vec3(0.0f, 0.0f, distance);
        o.setPosition(from);
        o.setRotation(glm::quatLookAtLH(glm::normalize(chest() - from), kUp));
        AgentBullet& bullet = engine_.addBehaviour<AgentBullet>(o);
        bullet.damage = kDamage;
        bullet.friendlyTag = friendlyTag;
        return bullet;
    }
    /// A strike at the player from a metre away, dealing `playerScale` of its damage to it.
    void strikePlayer(float playerScale) {
        GameObject& o = engine_.createObject("Striker");
        o.setPosition(chest() + Vec3(0.0f, 0.0f, 1.0f));
        AgentMelee& melee = engine_.addBehaviour<AgentMelee>(o);
        melee.damage = kDamage;
        melee.playerDamageScale = playerScale;
        melee.strike(player().gameObject());
    }
    /// An agent root with `health` hit points and one hit box named `part`.
    AgentHitBox& agentPart(const std::string& part, float health) {
        GameObject& root = engine_.createObject("Agent");
        root.setPosition(chest() + Vec3(4.0f, 0.0f, 0.0f));
        AgentHealth& life = engine_.addBehaviour<AgentHealth>(root);
        life.health = life.maxHealth = health;
        GameObject& o = engine_.createObject(part, &root);
        o.setActive(false);
        engine_.addBehaviour<BoxCollider>(o);
        AgentHitBox& box = engine_.addBehaviour<AgentHitBox>(o);
        box.health = &life;
        box.damageMultiplyer = 0.75f;
        o.setActive(true);
        return box;
    }
};

struct RoadCase {
    const char* label;
    std::function<void(AgentHooksTest&)> strike;
    float lost;  ///< hit points the player loses
};

class DamageRoad : public AgentHooksTest, public ::testing::WithParamInterface<RoadCase> {};

// Each road reaches the player twice: the direct call and the "Damage" message.
TEST_P(DamageRoad, ReachesThePlayer) {
    GetParam().strike(*this);
    seconds(1.0);
    EXPECT_NEAR(lost(), GetParam().lost, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Roads, DamageRoad,
    ::testing::Values(
        RoadCase{"bullet", [](AgentHooksTest& t) { t.bulletAtPlayer("Enemy"); }, 2.0f * kDamage},
        RoadCase{"friendly_bullet", [](AgentHooksTest& t) { t.bulletAtPlayer("Player"); }, 0.0f},
        RoadCase{"bullet_tuned_down_for_the_player",
                 [](AgentHooksTest& t) { t.bulletAtPlayer("Enemy").playerDamageScale = 0.25f; }, 0.5f * kDamage},
        RoadCase{"melee", [](AgentHooksTest& t) { t.strikePlayer(1.0f); }, 2.0f * kDamage},
        RoadCase{"melee_tuned_down_for_the_player", [](AgentHooksTest& t) { t.strikePlayer(0.25f); }, 0.5f * kDamage},
        RoadCase{"blast_in_full",
                 [](AgentHooksTest& t) {
                     GameObject& o = t.engine().createObject("Grenade");
                     o.setPosition(t.chest() + Vec3(0.0f, 0.0f, 2.0f));
                     AgentGrenade& grenade = t.engine().addBehaviour<AgentGrenade>(o);
                     grenade.damage = kDamage;
                     grenade.fuse = 0.1f;
                     grenade.scaleByDistance = false;
                 },
                 2.0f * kDamage}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AgentHooksTest, TheIndicatorFollowsTheLastBulletAndAFriendlyOneLeavesIt) {
    AgentBullet& first = bulletAtPlayer("Enemy");
    const ObjectRef firstBullet = first.gameObject().ref();
    frames(10);
    ASSERT_GT(lost(), 0.0f);
    EXPECT_EQ(GameAgentHooks::lastBullet(), firstBullet);
    // The message's share of the damage ran after the bullet became the last one.
    EXPECT_EQ(hud().indicatorSource(), firstBullet);

    // A friend's bullet passes the player unharmed and is gone before it meets anything else.
    AgentBullet& friendly = bulletAtPlayer("Player");
    friendly.speed = 20.0f;
    friendly.lifetime = 0.2f;
    frames(20);
    EXPECT_EQ(GameAgentHooks::lastBullet(), firstBullet);
}

TEST_F(AgentHooksTest, AFallenPlayerIsNoAgentsFoe) {
    std::vector<Fighter> foes;
    AgentRoster::foesOf(AgentSide::Enemy, engine_, foes);
    EXPECT_TRUE(std::any_of(foes.begin(), foes.end(), [](const Fighter& f) { return f.isPlayer; }));
    player().Damage(1e6f);
    AgentRoster::foesOf(AgentSide::Enemy, engine_, foes);
    EXPECT_TRUE(std::none_of(foes.begin(), foes.end(), [](const Fighter& f) { return f.isPlayer; }));
    EXPECT_FALSE(AgentRoster::alive(player().gameObject()));
}

TEST_F(AgentHooksTest, TwoKillingHitsInOneFrameCountOneKill) {
    AgentHitBox& torso = agentPart("Spine", 10.0f);
    const int before = profile::get(prefs_, profile::BodyShot);
    torso.DamageByPlayer(20.0f);
    torso.DamageByPlayer(20.0f);
    frames(1);
    EXPECT_EQ(profile::get(prefs_, profile::BodyShot), before + 1);
}

TEST_F(AgentHooksTest, AHeadTakesAHundredfoldFromBothRoadsOfOneRayAndLogsOnce) {
    AgentHitBox& head = agentPart("mixamorig:Head", 1e6f);
    AgentHitBox& arm = agentPart("UpperArm.L", 1e6f);
    EXPECT_TRUE(head.HeadHitBox);
    EXPECT_FLOAT_EQ(head.damageMultiplyer, 100.0f);
    EXPECT_FALSE(arm.HeadHitBox);
    EXPECT_FLOAT_EQ(arm.damageMultiplyer, 0.75f) << "other parts keep the multiplier the scene gives";

    LogCapture log;
    AgentHealth& agent = *head.agent();
    // The player's firer: the message upwards, then the direct call.
    engine_.sendMessageUpwards(head.gameObject(), messages::Damage, kDamage, Receiver::Optional);
    head.DamageByPlayer(kDamage);
    // The agent's own receiver takes the message once, unmultiplied.
    EXPECT_NEAR(agent.maxHealth - agent.health, 2.0f * 100.0f * kDamage + kDamage, 1e-2f);
    int headShots = 0;
    for (const std::string& line : log.lines())
        headShots += line.find("HeadShot!") != std::string::npos;
    EXPECT_EQ(headShots, 1);
}

struct MuteCase {
    const char* label;
    std::optional<float> sfxvolume;
    bool muted;
};

class AgentVoice : public AgentHooksTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(AgentVoice, IsMutedUnlessSoundIsExactlyOn) {
    if (GetParam().sfxvolume) profile::set(prefs_, profile::sfxvolume, *GetParam().sfxvolume);
    GameObject& agent = engine_.createObject("Agent");
    AudioSource& voice = engine_.addBehaviour<AudioSource>(agent);
    AgentHooks::current().agentStarted(agent, &voice);
    EXPECT_EQ(voice.mute(), GetParam().muted);
}

TEST_F(AgentHooksTest, AnAgentPlaysAtTheChosenDifficulty) {
    for (int level : {0, 2}) {
        profile::set(prefs_, profile::Difficulty, level);
        GameObject& agent = engine_.instantiate(*content_.objectTemplate("soldier_enemy"),
                                                {.position = chest() + Vec3(3.0f, -1.0f, 0.0f)});
        frames(1);
        EXPECT_EQ(agent.getComponent<WalkingMind>()->difficulty(), level);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, AgentVoice,
                         ::testing::Values(MuteCase{"absent", std::nullopt, true}, MuteCase{"off", 0.0f, true},
                                           MuteCase{"nearly_on", 0.99999f, true}, MuteCase{"on", 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace sl
