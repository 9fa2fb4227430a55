#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

using Ms = std::chrono::duration<double, std::milli>;

// Time that moves only when a frame works or the pacer sleeps; a sleep ends a little late, as
// the system's do.
class FakeClock final : public PacerClock {
public:
    TimePoint now() override { return now_; }
    void sleepUntil(TimePoint when) override { now_ = std::max(now_, when) + kOversleep; }
    void work(Ms frame) { now_ += std::chrono::duration_cast<std::chrono::steady_clock::duration>(frame); }

    static constexpr std::chrono::microseconds kOversleep{300};

private:
    TimePoint now_{};
};

// `count` frames that each take `ms`.
std::vector<double> frames(int count, double ms) {
    return std::vector<double>(static_cast<std::size_t>(count), ms);
}

// `pairs` frames of `a` ms, each followed by one of `b` ms.
std::vector<double> inTurn(int pairs, double a, double b) {
    std::vector<double> work;
    for (int i = 0; i < pairs; ++i)
        work.insert(work.end(), {a, b});
    return work;
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct PaceCase {
    const char* what;
    std::vector<double> work;  ///< each frame's own time in milliseconds, before it is shown
    double behindMs;           ///< how far the last frame comes after a steady 60 Hz from the start
    int mostQuickFrames;       ///< frames shown sooner than a period after the one before
};

// Each row is a pacing fault that could return: a rate lost to sleeps that end late or to a
// frame now and then over the period, a late frame never made up, a stall followed by a burst.
TEST(FramePacer, HoldsTheRateByDeadlinesAndStartsAgainAfterAStall) {
    constexpr double kPeriod = 1000.0 / 60.0;
    const PaceCase cases[] = {
        {"frames of 15 ms hold 60 Hz though every sleep ends late", frames(600, 15.0), 0.0, 0},
        {"frames of 12 and 21 ms in turn fit on average and hold 60 Hz", inTurn(300, 12.0, 21.0), 0.0, 600},
        {"a single frame of 30 ms is made up by the frames after it, a few of them quick",
         frames(60, 15.0) + frames(1, 30.0) + frames(120, 15.0), 0.0, 10},
        {"after a stall of half a second the frames come at the rate again, none rushed",
         frames(60, 15.0) + frames(1, 500.0) + frames(120, 15.0), 500.0 - kPeriod, 0},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        FakeClock clock;
        const PacerClock::TimePoint start = clock.now();
        FramePacer pacer(60, clock);
        PacerClock::TimePoint shownBefore = start;
        int quick = 0;
        for (double ms : c.work) {
            clock.work(Ms(ms));
            pacer.wait();
            if (Ms(clock.now() - shownBefore).count() < kPeriod - 0.5) ++quick;
            shownBefore = clock.now();
        }
        const double behind = Ms(clock.now() - start).count() - kPeriod * static_cast<double>(c.work.size());
        EXPECT_NEAR(behind, c.behindMs, kPeriod / 2);
        EXPECT_LE(quick, c.mostQuickFrames);
    }
}

}  // namespace
}  // namespace sl
