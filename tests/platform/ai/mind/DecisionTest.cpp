// When soldiers think and what they make of what they sense: decisions a few times a second each,
// spread so that every frame carries about the same number; a shot heard turns a soldier on its
// post towards it; more foes in sight than friends beside it send it into cover.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "MindTestSupport.hpp"
#include "platform/ai/DecisionClock.hpp"

namespace sl::test {
namespace {

class Decisions : public MindTest {};

TEST_F(Decisions, ManySoldiersShareTheFramesEvenly) {
    std::vector<Soldier*> soldiers;
    for (int i = 0; i < 40; ++i)
        soldiers.push_back(&soldier("S" + std::to_string(i), i % 2 ? AgentSide::Ally : AgentSide::Enemy,
                                    {(i % 8) * 4.0f, 0.0f, (i / 8) * 4.0f}));
    const auto total = [&] {
        return std::accumulate(soldiers.begin(), soldiers.end(), 0,
                               [](int sum, const Soldier* s) { return sum + s->decisions(); });
    };
    frames(10);  // past the start, when each clock takes its phase
    std::vector<int> perFrame;
    for (int i = 0; i < 100; ++i) {
        const int before = total();
        frames(1);
        perFrame.push_back(total() - before);
    }
    // 40 soldiers deciding every 0.08 s over frames of 0.02 s: 10 a frame.
    const auto [least, most] = std::minmax_element(perFrame.begin(), perFrame.end());
    EXPECT_GE(*least, 8);
    EXPECT_LE(*most, 12);
    EXPECT_NEAR(std::accumulate(perFrame.begin(), perFrame.end(), 0), 40 * 100 / 4, 10);
    // And each decides at its own rate: 25 times in these 2 s.
    for (const Soldier* s : soldiers)
        EXPECT_NEAR(s->decisions(), 25 + 10 / 4, 1) << s->gameObject().name();
}

TEST(DecisionClock, KeepsItsPhaseAndDoesNotCatchUpAfterALongFrame) {
    DecisionClock clock;
    clock.start(0.0, 0.1);
    int fired = 0;
    for (double t = 0.0; t < 1.0 - 1e-9; t += 0.01)
        fired += clock.due(t) ? 1 : 0;
    EXPECT_EQ(fired, 10);
    // A frame of a whole second: one decision, not ten.
    EXPECT_TRUE(clock.due(2.0));
    EXPECT_FALSE(clock.due(2.0));
    fired = 0;
    for (double t = 2.0; t < 3.0 - 1e-9; t += 0.01)
        fired += clock.due(t) ? 1 : 0;
    EXPECT_EQ(fired, 10);
}

TEST_F(Decisions, AHoldingSoldierInvestigatesAShotItHears) {
    struct Case {
        const char* label;
        float distance;
        float radius;
        SoldierState state;
    };
    const Case cases[] = {
        {"a shot in hearing", 20.0f, 40.0f, SoldierState::Investigate},
        {"a shot beyond its hearing", 38.0f, 40.0f, SoldierState::Hold},  // normal hearing is 30 m
        {"a muffled shot", 20.0f, 10.0f, SoldierState::Hold},
    };
    float lane = 0.0f;
    for (const Case& c : cases) {
        lane += 100.0f;
        Soldier& s = soldier(std::string("Guard ") + c.label, AgentSide::Enemy, {lane, 0.0f, 0.0f});
        frames(5);
        ASSERT_EQ(s.state(), SoldierState::Hold) << c.label;
        // Behind it, out of sight: only its ears can tell.
        NoiseBoard::report(
            {.position = {lane, 0.0f, -c.distance}, .radius = c.radius, .time = engine_.time().gameTime, .source = {}});
        frames(10);
        EXPECT_EQ(s.state(), c.state) << c.label;
    }
}

TEST_F(Decisions, OutnumberedInSightItTakesCover) {
    struct Case {
        const char* label;
        int foes;
        int friends;  ///< beside it, itself aside
        bool covers;
    };
    const Case cases[] = {
        {"one foe", 1, 0, false},
        {"two foes, alone", 2, 0, true},
        {"two foes, a friend beside it", 2, 1, false},
        {"three foes, a friend beside it", 3, 1, true},
    };
    float lane = 0.0f;
    for (const Case& c : cases) {
        lane += 200.0f;
        Soldier& s = soldier("Counter", AgentSide::Enemy, {lane, 0.0f, 0.0f});
        for (int i = 0; i < c.friends; ++i)
            soldier("Friend", AgentSide::Enemy, {lane - 2.0f - i, 0.0f, -1.0f});
        for (int i = 0; i < c.foes; ++i)
            soldier("Foe", AgentSide::Ally, {lane + (i - 1) * 3.0f, 0.0f, 12.0f}, 180.0f);
        frames(10);
        const bool covers = s.state() == SoldierState::TakeCover || s.state() == SoldierState::Evade;
        EXPECT_EQ(covers, c.covers) << c.label << ": "
                                    << EnumNames<SoldierState>::names[static_cast<std::size_t>(s.state())];
    }
}

}  // namespace
}  // namespace sl::test
