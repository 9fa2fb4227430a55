#include <gtest/gtest.h>

#include "platform/render/Window.hpp"

namespace sl {
namespace {

struct DriverCase {
    const char* what;
    const char* chosen;     ///< the driver SDL picked
    const char* requested;  ///< SDL_VIDEODRIVER, or null when unset
    bool unseen;
};

// Each row once let a windowed run go on where nobody could see it, or refused one that a
// player or a test had asked for.
TEST(Display, AWindowIsRefusedOnlyWhereSdlFellBackOnDrawingIntoMemory) {
    const DriverCase cases[] = {
        {"an X display", "x11", nullptr, false},
        {"a Wayland display", "wayland", nullptr, false},
        {"a console's own screen", "KMSDRM", nullptr, false},
        {"no display at all: SDL's silent last resort", "offscreen", nullptr, true},
        {"no display, and the driver that draws nothing", "dummy", nullptr, true},
        {"an empty variable names no driver", "offscreen", "", true},
        {"tests and CI draw offscreen on purpose", "offscreen", "offscreen", false},
        {"asked for by name", "dummy", "dummy", false},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(unseenFallback(c.chosen, c.requested), c.unseen);
    }
}

}  // namespace
}  // namespace sl
