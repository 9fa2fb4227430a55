// The cursor lock reaches a real (offscreen) window, and a refused relative mouse mode is survived
// with one warning and a cursor kept inside the window instead.

#include "platform/input/CursorControl.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.hpp"

namespace sl {
namespace {

class CursorControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video is already in use in this process";
        if (SDL_VideoInit("offscreen") != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        window_ = SDL_CreateWindow("cursor", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        cursor_.attachWindow(window_);
    }
    void TearDown() override {
        if (window_) SDL_DestroyWindow(window_);
        if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_VideoQuit();
    }

    // The grab flag, which the window keeps even while it has no input focus.
    bool grabbed() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_GRABBED) != 0; }
    static bool cursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

    SDL_Window* window_ = nullptr;
    CursorControl cursor_;
};

TEST_F(CursorControlTest, LockConfineAndReleaseReachTheWindow) {
    LogCapture log;
    cursor_.apply(CursorLock::Locked, true);
    const bool relative = SDL_GetRelativeMouseMode() == SDL_TRUE;
    EXPECT_EQ(grabbed(), !relative) << "without relative mode the window holds the cursor";
    EXPECT_FALSE(cursorShown()) << "a locked cursor is hidden even when asked to show";
    cursor_.apply(CursorLock::None, true);
    cursor_.apply(CursorLock::Locked, true);
    const auto refusals = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("relative mouse mode refused") != std::string::npos;
    });
    EXPECT_EQ(refusals, relative ? 0 : 1) << "one warning, not one per request";

    cursor_.apply(CursorLock::Confined, true);
    EXPECT_TRUE(grabbed());
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_TRUE(cursorShown());
    cursor_.apply(CursorLock::None, false);
    EXPECT_FALSE(grabbed());
    EXPECT_FALSE(cursorShown());
    cursor_.apply(CursorLock::None, true);
}

}  // namespace
}  // namespace sl
