// The board of recent noises: what a listener asks after, how long it is kept, a new run's clock.

#include <gtest/gtest.h>

#include "platform/ai/NoiseBoard.hpp"

namespace sl {
namespace {

class NoiseBoardTest : public ::testing::Test {
protected:
    NoiseBoardTest() { NoiseBoard::clear(); }
    ~NoiseBoardTest() override { NoiseBoard::clear(); }
    static void shot(double time, float radius = 40.0f) {
        NoiseBoard::report({.position = {0.0f, 0.0f, 0.0f}, .radius = radius, .time = time});
    }
};

TEST_F(NoiseBoardTest, GivesTheNoisesAfterATimeOldestFirstAndForgetsOldOnes) {
    shot(1.0, 10.0f);
    shot(2.0, 20.0f);
    shot(3.0, 30.0f);
    const std::vector<Noise> heard = NoiseBoard::since(1.0);
    ASSERT_EQ(heard.size(), 2u) << "a noise at the very time asked is old news";
    EXPECT_FLOAT_EQ(heard[0].radius, 20.0f);
    EXPECT_FLOAT_EQ(heard[1].radius, 30.0f);

    shot(30.0);
    EXPECT_EQ(NoiseBoard::since(0.0).size(), 1u) << "noises of long ago are dropped";
}

TEST_F(NoiseBoardTest, AClockThatRunsBackStartsANewRun) {
    shot(50.0);
    shot(0.5);
    ASSERT_EQ(NoiseBoard::since(0.0).size(), 1u);
    EXPECT_EQ(NoiseBoard::since(0.0).front().time, 0.5);
}

}  // namespace
}  // namespace sl
