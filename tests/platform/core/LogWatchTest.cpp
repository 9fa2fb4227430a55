// A log watch answers whether a line with a text came since the text was watched, for a scenario's
// log expectations over runs of hours without keeping the lines.

#include <gtest/gtest.h>

#include "platform/core/Log.hpp"

namespace sl {
namespace {

TEST(LogWatch, SeesATextOnlyInLinesLoggedAfterItWasWatched) {
    Log::setConsoleLevel(LogLevel::Error);
    LogWatch watch;
    Log::info("Victory before the watch");
    watch.watch("Victory");
    watch.watch("Defeat");
    watch.watch("Victory");  // watched twice: still one text, still unseen
    EXPECT_FALSE(watch.seen("Victory"));

    Log::debug("the match ends: TDMVictory at 90 s");
    EXPECT_TRUE(watch.seen("Victory")) << "a line containing the text, at any level, counts";
    EXPECT_FALSE(watch.seen("Defeat"));
    EXPECT_FALSE(watch.seen("Draw")) << "a text never watched is never seen";
    Log::setConsoleLevel(LogLevel::Debug);
}

}  // namespace
}  // namespace sl
