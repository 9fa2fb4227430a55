// A soldier's aim and trigger: no shot before its reaction time on a target it has just seen,
// shorter at higher difficulty; bursts of a few rounds with pauses between; an aim error that
// shrinks with time on target to the settled one.

#include <gtest/gtest.h>

#include "MindTestSupport.hpp"
#include "platform/ai/AgentAim.hpp"
#include "platform/ai/AgentDifficulty.hpp"

namespace sl::test {
namespace {

class Aim : public MindTest {
protected:
    /// An enemy soldier with a gun facing an ally 10 m ahead, played at `table`.
    Soldier& shooterFacingAFoe(const AgentDifficulty& table) {
        Soldier& s = soldier("Shooter", AgentSide::Enemy, Vec3(0.0f), 0.0f, true);
        s.difficulties = {std::make_shared<AgentDifficulty>(table), std::make_shared<AgentDifficulty>(table),
                          std::make_shared<AgentDifficulty>(table)};
        s.setDifficulty(kDefaultDifficulty);
        return s;
    }
    void foeAhead() { soldier("Foe", AgentSide::Ally, {0.0f, 0.0f, 10.0f}, 180.0f); }
};

TEST_F(Aim, TheFirstShotWaitsForTheReactionTime) {
    for (const float reaction : {1.0f, 0.6f, 0.3f}) {
        MindTest::clearBoards();
        AgentDifficulty table;
        table.reactionTime = reaction;
        Soldier& s = shooterFacingAFoe(table);
        frames(3);
        const double shown = engine_.time().gameTime;
        foeAhead();
        double firstShot = -1.0;
        for (int frame = 0; frame < 150 && firstShot < 0.0; ++frame) {
            frames(1);
            if (s.gun->rounds() < s.gun->magazine) firstShot = engine_.time().gameTime;
        }
        ASSERT_GE(firstShot, 0.0) << "no shot at reaction " << reaction;
        // Seen at its next decision, then the reaction; one decision and a frame of slack.
        EXPECT_GE(firstShot - shown, reaction) << reaction;
        EXPECT_LE(firstShot - shown, reaction + s.decisionInterval + 2 * kDt + 1e-6) << reaction;
        engine_.destroy(s.gameObject());
        engine_.destroy(*engine_.find("Foe"));
        frames(1);
    }
}

TEST_F(Aim, FiresInBurstsWithPausesBetween) {
    Soldier& s = shooterFacingAFoe(AgentDifficulty{});
    foeAhead();
    std::vector<int> bursts;
    int lastBurst = 0;
    int pausedFrames = 0;
    for (int frame = 0; frame < 150; ++frame) {  // 3 s: past the reaction, before it must move
        frames(1);
        const int burst = s.gun->burstCount();
        if (burst < lastBurst) bursts.push_back(lastBurst);  // a new press started
        if (!s.gun->reloading() && burst == lastBurst) ++pausedFrames;
        lastBurst = burst;
    }
    ASSERT_GE(bursts.size(), 2u) << "not even two bursts in 3 s";
    const BurstDef def;
    for (const int rounds : bursts) {
        EXPECT_GE(rounds, def.minRounds);
        EXPECT_LE(rounds, def.maxRounds);
    }
    EXPECT_GT(pausedFrames, 0);
}

TEST(AimError, ShrinksWithTimeOnTargetFromTheFirstErrorToTheSettledOne) {
    AgentDifficulty table;
    table.reactionTime = 0.5f;
    table.aimError = 8.0f;
    table.settledAimError = 2.0f;
    table.aimSettleTime = 2.0f;
    AgentAim aim;
    aim.setDifficulty(table);
    aim.track(ObjectRef{}, Vec3(0.0f), true, 10.0);
    struct Case {
        double now;
        float degrees;
    };
    // The error starts to settle once the reaction is over.
    for (const Case c : {Case{10.0, 8.0f}, Case{10.5, 8.0f}, Case{11.5, 5.0f}, Case{12.5, 2.0f}, Case{20.0, 2.0f}})
        EXPECT_NEAR(glm::degrees(aim.errorRadians(c.now)), c.degrees, 1e-3f) << "at " << c.now;
}

}  // namespace
}  // namespace sl::test
