// Programs the game starts: each argument reaches the program as it stands, what it prints comes
// back, and a program that is not there is no result at all.

#include "platform/os/ChildProcess.hpp"

#include <gtest/gtest.h>

namespace sl {
namespace {

TEST(ChildProcess, PassesEachArgumentUntouchedAndReadsWhatTheProgramPrints) {
    const std::string text = "a 'quoted' $HOME; `rm -rf` | line";
    const auto result = runProgram({"printf", "%s", text});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->exitCode, 0);
    EXPECT_EQ(result->output, text);
}

TEST(ChildProcess, TellsTheExitCodeAndGivesNothingForAProgramThatIsNotThere) {
    const auto failed = runProgram({"false"});
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->exitCode, 1);
    EXPECT_FALSE(runProgram({"no-such-program-anywhere"}).has_value());
    EXPECT_FALSE(runProgram({"/no/such/program"}).has_value());
    EXPECT_FALSE(runProgram({}).has_value());
}

}  // namespace
}  // namespace sl
