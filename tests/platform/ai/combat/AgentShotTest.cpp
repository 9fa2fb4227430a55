// An agent's gun and its bullets: what a bullet does to what it strikes (the game's hooks, the
// damage to an agent, the named message), friends spared, no tunnelling; the gun's rhythm, rounds,
// reloads, aim error and noise.

#include <gtest/gtest.h>

#include <functional>

#include "CombatTestSupport.hpp"
#include "platform/ai/AgentBullet.hpp"
#include "platform/ai/AgentGun.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/render/LineEffect.hpp"

namespace sl {
namespace {

using Calls = std::vector<std::string>;
using test::DamageTaker;

// Fires bullets along +z from a soldier at the origin and checks what they strike, then tests the
// gun that makes such bullets. In AgentShot, fire() makes a bullet of the shooter's side and
// plain() sets boxes in its path; a strike shows in the calls noted by hooks_, the damage a
// DamageTaker totals and the health a soldier loses. AgentGunTest adds a gun whose rounds are kept
// in rounds_ and stand still, so their number and direction can be read after the firing.
constexpr float kDamage = 10.0f;
constexpr float kSpeed = 80.0f;
constexpr float kChest = 1.2f;  ///< the height the shots fly at

class AgentShot : public test::CombatTest {
protected:
    AgentShot() : shooter_(soldier("Shooter", Vec3(0.0f), "Enemy")) {}

    /// A bullet of the shooter's side leaving from inside its chest along +z.
    AgentBullet& fire(float speed = kSpeed, const std::string& damageMethod = "Damage") {
        GameObject& object = engine_.createObject("Bullet");
        // The shooter's own body lies in the bullet's way from the start; the friendly tag and the
        // shooter set below mark it as one to pass through.
        object.setPosition({0.0f, kChest, 0.0f});
        AgentBullet& bullet = engine_.addBehaviour<AgentBullet>(object);
        bullet.speed = speed;
        bullet.damage = kDamage;
        bullet.damageMethod = damageMethod;
        bullet.friendlyTag = "Enemy";
        // Short enough for the removal after a strike to fall within the 0.3 s that the impact
        // test waits.
        bullet.removeDelay = 0.1f;
        bullet.shooter = shooter_.root->ref();
        return bullet;
    }
    /// A plain box across the line of fire at `z` that notes its damage.
    DamageTaker& plain(const std::string& name, float z, const Vec3& size = Vec3(1.0f)) {
        return engine_.addBehaviour<DamageTaker>(box(name, {0.0f, kChest, z}, size));
    }

    test::Soldier shooter_;
};

// PlainFriend and FriendSoldier both carry the shooter's tag, one as a bare box and one as an
// agent with hit boxes.
enum class Struck { Plain, PlainFriend, Foe, FriendSoldier, Player };

struct ImpactCase {
    const char* label;
    Struck struck;
    const char* damageMethod;
    // True withholds the bullet's own damage from an agent's health; the named message is sent all
    // the same.
    bool gameTakesIt;  ///< what the game's bullet hook answers
    Calls calls;
    float message;    ///< the named message the struck object received
    float agentLoss;  ///< health lost by the struck soldier
};

class BulletImpact : public AgentShot, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(BulletImpact, RunsTheHooksTheDamageAndTheMessageUnlessItStrikesAFriend) {
    const ImpactCase& c = GetParam();
    hooks_.takesBullets = c.gameTakesIt;
    // Catches whatever passes the targets at z = 8. At 80 units a second it is reached after about
    // 0.175 s, and with the removal delay of 0.1 s the bullet is gone before 0.3 s.
    DamageTaker& backstop = plain("Backstop", 14.0f, {4.0f, 4.0f, 0.2f});
    DamageTaker* taker = nullptr;
    AgentHealth* agent = nullptr;
    switch (c.struck) {
        case Struck::Plain: taker = &plain("Target", 8.0f); break;
        case Struck::PlainFriend:
            taker = &plain("Target", 8.0f);
            taker->gameObject().setTag("Enemy");
            break;
        case Struck::Foe: agent = soldier("Foe", {0.0f, 0.0f, 8.0f}, "Ally").health; break;
        case Struck::FriendSoldier: agent = soldier("Mate", {0.0f, 0.0f, 8.0f}, "Enemy").health; break;
        case Struck::Player: {
            GameObject& player = engine_.createObject("Player");
            player.setTag("Player");
            player.setLayer(8);
            player.setPosition({0.0f, 0.0f, 8.0f});
            engine_.addBehaviour<CharacterController>(player).setCenter({0.0f, 1.0f, 0.0f});
            taker = &engine_.addBehaviour<DamageTaker>(player);
            break;
        }
    }
    // An ObjectRef turns false once its object is removed, where a plain reference would dangle.
    const ObjectRef bullet = fire(kSpeed, c.damageMethod).gameObject().ref();
    seconds(0.3);

    EXPECT_EQ(hooks_.take(), c.calls);
    if (taker) {
        EXPECT_FLOAT_EQ(taker->total, c.message);
    }
    if (agent) {
        EXPECT_FLOAT_EQ(agent->maxHealth - agent->health, c.agentLoss);
        // Only the bullet's own damage names the shooter. When the game takes the bullet, the
        // message alone costs health, and no attacker is known.
        EXPECT_EQ(agent->lastAttacker().get(), c.agentLoss > 0.0f && !c.gameTakesIt ? shooter_.root : nullptr);
    }
    // Read from the expected calls, which no case leaves empty: where the Backstop is struck
    // first, the bullet has passed a friend.
    const bool passedOn = c.calls.front().find("Backstop") != std::string::npos;
    EXPECT_FLOAT_EQ(backstop.total, passedOn ? kDamage : 0.0f) << "a friend stops no bullet";
    EXPECT_FALSE(bullet) << "removed its delay after the strike";
}

// A foe struck in the torso loses 10 to the bullet and 10 to the message, or just the message's 10
// when the game takes the bullet. A message named Hurt is sent past the DamageTaker, which totals
// 0.
INSTANTIATE_TEST_SUITE_P(
    Targets, BulletImpact,
    ::testing::Values(
        ImpactCase{
            "plain", Struck::Plain, "Damage", false, {"bulletStruck Target 10", "bulletLanded Bullet"}, kDamage, 0.0f},
        ImpactCase{"named_method",
                   Struck::Plain,
                   "Hurt",
                   false,
                   {"bulletStruck Target 10", "bulletLanded Bullet"},
                   0.0f,
                   0.0f},
        ImpactCase{"plain_friend",
                   Struck::PlainFriend,
                   "Damage",
                   false,
                   {"bulletStruck Backstop 10", "bulletLanded Bullet"},
                   0.0f,
                   0.0f},
        // The package's share and the hit box's message: twice, as the player takes it.
        ImpactCase{"foe",
                   Struck::Foe,
                   "Damage",
                   false,
                   {"bulletStruck Spine 10", "bulletLanded Bullet"},
                   0.0f,
                   2.0f * kDamage},
        ImpactCase{"foe_taken_by_the_game",
                   Struck::Foe,
                   "Damage",
                   true,
                   {"bulletStruck Spine 10", "bulletLanded Bullet"},
                   0.0f,
                   kDamage},
        ImpactCase{"friend_soldier",
                   Struck::FriendSoldier,
                   "Damage",
                   false,
                   {"bulletStruck Backstop 10", "bulletLanded Bullet"},
                   0.0f,
                   0.0f},
        ImpactCase{"player",
                   Struck::Player,
                   "Damage",
                   true,
                   {"bulletStruck Player 10", "bulletLanded Bullet"},
                   kDamage,
                   0.0f}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AgentShot, NeverSlipsThroughAThinWallAtAnySpeed) {
    // The first frame's stretch runs from z = 0 to 10, past both the wall at 5 and the target at
    // 9. Testing the end point alone would miss the wall, and of the two boxes the nearer must
    // win.
    plain("Wall", 5.0f, {4.0f, 4.0f, 0.02f});
    DamageTaker& behind = plain("Target", 9.0f);
    fire(500.0f);  // 10 units a frame
    frames(3);
    EXPECT_EQ(hooks_.take(), (Calls{"bulletStruck Wall 10", "bulletLanded Bullet"}));
    EXPECT_EQ(behind.hits, 0);
}

TEST_F(AgentShot, StreaksEachStretchAndGoesAfterItsLifetimeUnspent) {
    AgentBullet& bullet = fire();
    bullet.lifetime = 0.5f;
    LineEffect& streak = engine_.addBehaviour<LineEffect>(bullet.gameObject());
    const ObjectRef ref = bullet.gameObject().ref();
    frames(2);
    // The streak covers the last frame's stretch only: at 1.6 units a frame it runs from z = 1.6
    // to 3.2 after two frames.
    EXPECT_NEAR(streak.to().z - streak.from().z, kSpeed * kDt, 1e-3f);
    EXPECT_NEAR(streak.to().z, 2.0f * kSpeed * kDt, 1e-3f);
    // Two frames and 0.4 s stay short of the 0.5 s lifetime; the 0.2 s that follow go past it.
    seconds(0.4);
    EXPECT_TRUE(ref);
    seconds(0.2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(hooks_.take().empty());
}

class AgentGunTest : public AgentShot {
protected:
    /// A gun on the shooter whose bullets are noted as they are made.
    AgentGun& gun() {
        GameObject& object = engine_.createObject("Gun", shooter_.root);
        object.setPosition({0.0f, kChest, 0.3f});
        // Kept inactive while it is put together, so the gun does not start before its template,
        // magazine and flash are in place.
        object.setActive(false);
        AgentGun& g = engine_.addBehaviour<AgentGun>(object);
        g.bullet = std::make_shared<test::CodeTemplate>("Round", [this](Engine& engine, GameObject& copy) {
            // At speed 0 a round stays where it was made and strikes nothing.
            engine.addBehaviour<AgentBullet>(copy).speed = 0.0f;
            rounds_.push_back(copy.ref());
        });
        g.damage = 7.0f;
        g.friendlyTag = "Enemy";
        g.magazine = 3;
        GameObject& flash = engine_.createObject("Flash", &object);
        g.flash = flash.ref();
        object.setActive(true);
        return g;
    }
    std::vector<ObjectRef> rounds_;
};

TEST_F(AgentGunTest, FiresAtItsIntervalAndReloadsByItselfWhenEmpty) {
    AgentGun& g = gun();
    // Shots fall due in frames 1, 6 and 11, clear of the frame edges.
    g.fireInterval = 0.105f;
    // Ends between the two waits below: 0.4 s is still inside the reload, and 7 more frames make
    // 0.54 s.
    g.reloadSeconds = 0.51f;
    EXPECT_FALSE(g.flash->activeSelf());
    g.aim({0.0f, kChest, 20.0f}, 0.0f);
    g.trigger(true);
    frames(1);
    EXPECT_EQ(rounds_.size(), 1u) << "the first shot goes at once";
    EXPECT_TRUE(g.flash->activeSelf());
    frames(3);
    EXPECT_FALSE(g.flash->activeSelf()) << "the flash shows for a moment";
    frames(7);
    EXPECT_EQ(rounds_.size(), 3u);
    EXPECT_EQ(g.burstCount(), 3);
    EXPECT_EQ(g.rounds(), 0);
    EXPECT_TRUE(g.reloading());
    seconds(0.4);
    EXPECT_EQ(rounds_.size(), 3u) << "no shot while reloading";
    frames(7);
    EXPECT_FALSE(g.reloading());
    // The reload brought 3 rounds and the held trigger has already spent one.
    EXPECT_EQ(g.rounds(), 2);
    EXPECT_EQ(rounds_.size(), 4u) << "the trigger still held fires as the magazine is full";

    g.trigger(false);
    seconds(1.0);
    EXPECT_EQ(rounds_.size(), 4u);
    // Were unused time saved up, the second of rest would be worth about nine shots at 0.105 s
    // each; just one is fired.
    g.trigger(true);
    frames(1);
    EXPECT_EQ(rounds_.size(), 5u) << "a rest owes no burst of shots";
    EXPECT_EQ(g.burstCount(), 1) << "a new press starts a new burst";
}

TEST_F(AgentGunTest, ArmsEachBulletAndStraysWithinTheAimErrorAndIsHeard) {
    AgentGun& g = gun();
    // 200 rounds for 100 shots keep reloads out of the test, and an interval of 0 gives one shot a
    // frame.
    g.magazine = 200;
    g.reloadSeconds = 0.0f;
    g.fireInterval = 0.0f;
    constexpr float kError = 0.05f;
    const Vec3 target{3.0f, kChest, 20.0f};
    g.aim(target, kError);
    g.trigger(true);
    frames(100);
    ASSERT_EQ(rounds_.size(), 100u);
    // Measured from the gun, which sits 0.3 in front of the shooter.
    const Vec3 aimed = glm::normalize(target - g.gameObject().position());
    float widest = 0.0f;
    for (const ObjectRef& round : rounds_) {
        const AgentBullet& b = *round->getComponent<AgentBullet>();
        EXPECT_EQ(b.damage, 7.0f);
        EXPECT_EQ(b.friendlyTag, "Enemy");
        EXPECT_EQ(b.shooter.get(), shooter_.root) << "the agent, not the gun, so its limbs stop no bullet";
        // Rounding can push the dot product of two unit vectors just over 1, where acos gives NaN;
        // min keeps it in range.
        widest = std::max(widest, std::acos(std::min(glm::dot(round->forward(), aimed), 1.0f)));
    }
    EXPECT_LE(widest, kError + 1e-4f);
    // With 100 shots the widest should come near the limit, between 0.035 and 0.05 radians.
    EXPECT_GT(widest, kError * 0.7f) << "the error is used, not ignored";
    const std::vector<Noise> heard = NoiseBoard::since(-1.0);
    ASSERT_EQ(heard.size(), 100u);
    // One noise a shot, and like the bullets it names the agent as its source, not the gun.
    EXPECT_EQ(heard.back().source.get(), shooter_.root);
    EXPECT_FLOAT_EQ(heard.back().radius, g.noiseRadius);
}

}  // namespace
}  // namespace sl
