// The zombie on the gameplay level: it shambles towards the foe it senses, rushes once close,
// strikes within reach, and groans now and then.

#include <gtest/gtest.h>

#include "AgentsOnLevel.hpp"
#include "platform/ai/AgentHealth.hpp"
#include "platform/ai/Zombie.hpp"

namespace sl::test {
namespace {

// Runs whole engine frames on the gameplay level and judges a zombie by what can be observed after
// each one: its state, the speed of its legs, its distance to the ally and the ally's health. The
// hunt test gathers top speeds while the zombie closes in and compares them once it has struck, so
// no moment has to be timed in advance. The groan test counts one-shots on each zombie's voice
// over a span set by the zombie's own pause limits. Both read their limits from the component's
// fields and so follow a change of tuning.
class ZombieOnLevel : public AgentsOnLevel {};

TEST_F(ZombieOnLevel, ShamblesTowardsAFoeRushesWhenCloseAndStrikes) {
    Soldier& ally = soldier("soldier_ally", {0.0f, 0.0f, -18.0f});
    AgentHealth& allyHealth = *ally.gameObject().getComponent<AgentHealth>();
    Zombie& zombie = *deathless("zombie", {0.0f, 0.0f, 2.0f}, 180.0f).getComponent<Zombie>();
    float shambleTop = 0.0f;
    float rushTop = 0.0f;
    bool struck = false;
    for (int frame = 0; frame < 3000 && !struck; ++frame) {
        frames(1);
        const Vec3 v = zombie.legs().velocity();
        const float speed = glm::length(Vec3(v.x, 0.0f, v.z));
        const float apart = glm::distance(zombie.gameObject().position(), ally.gameObject().position());
        // Between `rushDistance` and 1 m beyond it the state is not checked, since state and
        // distance are sampled after the frame has moved both bodies.
        if (apart > zombie.rushDistance + 1.0f) {
            EXPECT_NE(zombie.state(), ZombieState::Rush) << "rushing from " << apart << " m";
            shambleTop = std::max(shambleTop, speed);
        } else if (zombie.state() == ZombieState::Rush) {
            rushTop = std::max(rushTop, speed);
        }
        struck = allyHealth.health < allyHealth.maxHealth;
    }
    ASSERT_TRUE(struck) << "it never reached the ally";
    // Both tops start at 0, so a phase that never happened fails its lower bound here or below.
    EXPECT_GT(shambleTop, 0.5f * zombie.shambleSpeed) << "it did not come";
    EXPECT_LE(shambleTop, zombie.shambleSpeed + 0.05f);
    EXPECT_GT(rushTop, 2.0f * zombie.shambleSpeed);
}

TEST_F(ZombieOnLevel, GroansNowAndThenBeginningAWhileAfterItComes) {
    Zombie& first = *deathless("zombie", {-6.0f, 0.0f, -16.0f}).getComponent<Zombie>();
    Zombie& second = *deathless("zombie", {6.0f, 0.0f, -16.0f}).getComponent<Zombie>();
    frames(5);
    EXPECT_EQ(first.voice->oneShotCount() + second.voice->oneShotCount(), 0) << "no groan on arrival";
    // Between its shortest and longest pause, each groans about once in every stretch.
    const float longest = first.maxGroanSeconds;
    seconds(3.0 * longest);
    for (const Zombie* z : {&first, &second}) {
        EXPECT_GE(z->voice->oneShotCount(), 2);
        // The shortest pause bounds the count: with pauses of 5 to 10 s, 30 s would hold at most
        // 30 / 5 + 1 = 7 groans.
        EXPECT_LE(z->voice->oneShotCount(), static_cast<int>(3.0f * longest / z->minGroanSeconds) + 1);
    }
}

}  // namespace
}  // namespace sl::test
