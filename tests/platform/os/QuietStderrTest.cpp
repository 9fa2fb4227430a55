#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/os/QuietStderr.hpp"

namespace sl {
namespace {

// Writes `text` to standard error the way a C library does: on the descriptor, unbuffered.
void libraryWrites(const std::string& text) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    ASSERT_EQ(written, static_cast<ssize_t>(text.size()));
}

struct QuietCase {
    const char* what;
    bool letThrough;
    const char* expected;
};

// Each row once put library noise on a player's terminal, or swallowed a line of the game's own.
TEST(QuietStderr, LibraryOutputInTheScopeIsDroppedUnlessLetThroughAndTheGameLinesAroundItStay) {
    const QuietCase cases[] = {
        {"quiet by default", false, "game: before\ngame: after\n"},
        {"let through (--verbose)", true, "game: before\nALSA lib: cannot find card '0'\ngame: after\n"},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.what);
        QuietStderr::letThrough(c.letThrough);
        ::testing::internal::CaptureStderr();
        std::fputs("game: before\n", stderr);
        {
            const QuietStderr quiet;
            libraryWrites("ALSA lib: cannot find card '0'\n");
        }
        libraryWrites("game: after\n");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
    QuietStderr::letThrough(false);
}

}  // namespace
}  // namespace sl
