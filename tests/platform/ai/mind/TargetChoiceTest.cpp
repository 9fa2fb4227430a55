// Whom an agent fights: of the other side, its last attacker first when it sees or remembers
// it, else the nearest it sees; the player fights with the allies; the dead are no targets.

#include <gtest/gtest.h>

#include <algorithm>

#include "MindTestSupport.hpp"

namespace sl::test {
namespace {

class TargetChoice : public MindTest {
protected:
    /// Sends `enemy`'s eyes over the roster once and returns its choice.
    const GameObject* choice(GameObject& enemy, const GameObject* attacker, AgentSenses& senses) {
        std::vector<Fighter> foes;
        AgentRoster::foesOf(AgentSide::Enemy, engine_, foes);
        senses.look(enemy, enemy.position() + kUp * 1.6f, enemy.forward(), foes, engine_.time().gameTime, &world());
        const Sighting* s = senses.chooseTarget(attacker, enemy.position());
        return s ? s->target.get() : nullptr;
    }
};

TEST_F(TargetChoice, TheLastAttackerFirstWhenSeenOrRememberedElseTheNearestSeen) {
    GameObject& enemy = soldier("Enemy", AgentSide::Enemy, Vec3(0.0f)).gameObject();
    GameObject& near = soldier("Near", AgentSide::Ally, {1.0f, 0.0f, 8.0f}, 180.0f).gameObject();
    GameObject& far = soldier("Far", AgentSide::Ally, {-2.0f, 0.0f, 15.0f}, 180.0f).gameObject();
    GameObject& hidden = soldier("Hidden", AgentSide::Ally, {10.0f, 0.0f, 10.0f}, 180.0f).gameObject();
    wall({5.0f, 0.0f, 5.0f}, {0.3f, 3.0f, 4.0f});
    frames(1);

    struct Case {
        const char* label;
        const GameObject* attacker;
        const GameObject* chosen;
    };
    const Case cases[] = {
        {"no attacker: the nearest seen", nullptr, &near},
        {"an attacker it sees, though farther", &far, &far},
        {"an attacker it neither sees nor remembers", &hidden, &near},
    };
    for (const Case& c : cases) {
        AgentSenses senses;
        EXPECT_EQ(choice(enemy, c.attacker, senses), c.chosen) << c.label;
    }

    // Shot at from behind the wall, it knows where from: the remembered attacker comes first.
    AgentSenses senses;
    choice(enemy, nullptr, senses);
    senses.hint({&hidden, AgentSide::Ally, false}, hidden.position(), engine_.time().gameTime);
    EXPECT_EQ(choice(enemy, &hidden, senses), &hidden);
}

TEST_F(TargetChoice, ThePlayerIsAFoeOfTheEnemiesOnlyAndTheDeadAreNone) {
    GameObject& you = player({0.0f, 0.0f, 20.0f});
    Soldier& ally = soldier("Ally", AgentSide::Ally, {3.0f, 0.0f, 20.0f});
    Soldier& enemy = soldier("Enemy", AgentSide::Enemy, Vec3(0.0f));
    frames(1);
    const auto has = [](const std::vector<Fighter>& list, const GameObject& o) {
        return std::any_of(list.begin(), list.end(), [&](const Fighter& f) { return f.object == &o; });
    };
    std::vector<Fighter> foes;
    AgentRoster::foesOf(AgentSide::Enemy, engine_, foes);
    EXPECT_TRUE(has(foes, you));
    EXPECT_TRUE(has(foes, ally.gameObject()));
    EXPECT_FALSE(has(foes, enemy.gameObject()));
    AgentRoster::foesOf(AgentSide::Ally, engine_, foes);
    EXPECT_FALSE(has(foes, you)) << "the allies never fight the player";
    EXPECT_TRUE(has(foes, enemy.gameObject()));

    // With the ally dead, the enemy has the player alone to fight.
    ally.gameObject().getComponent<AgentHealth>()->applyDamage(1000.0f);
    AgentRoster::foesOf(AgentSide::Enemy, engine_, foes);
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(foes[0].object, &you);
    EXPECT_TRUE(foes[0].isPlayer);
    // An inactive player is out of the fight too.
    you.setActive(false);
    AgentRoster::foesOf(AgentSide::Enemy, engine_, foes);
    EXPECT_TRUE(foes.empty());
}

TEST_F(TargetChoice, ASoldierHurtByAnUnnamedAttackerTurnsOnThePlayer) {
    GameObject& you = player({0.0f, 0.0f, -10.0f});  // at its back, out of sight
    soldier("Ally", AgentSide::Ally, {2.0f, 0.0f, 12.0f}, 180.0f);
    Soldier& enemy = soldier("Enemy", AgentSide::Enemy, Vec3(0.0f));
    frames(10);
    ASSERT_NE(enemy.target(), &you) << "it sees the ally, not the player behind it";
    // The player's rays and the "Damage" message name no attacker.
    enemy.gameObject().getComponent<AgentHealth>()->Damage(5.0f);
    frames(10);
    EXPECT_EQ(enemy.target(), &you);
}

}  // namespace
}  // namespace sl::test
