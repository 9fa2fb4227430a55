#pragma once

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

union SDL_Event;
struct SDL_Window;

namespace sl {

/// A window or its drawing could not be set up (no display, no OpenGL 3.3, a shader the driver
/// refuses); the message says why.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// How to open the window.
struct WindowDef {
    std::string title = "Strikeline";
    int width = 1280;  ///< in screen points
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int frameCapHz = 60;  ///< the pace kept when vsync is not available; 0: none
    /// Names the program to the desktop (X11 window class, Wayland app id), so that the window
    /// matches its launcher entry; empty keeps SDL's default. The user's own SDL variables win.
    std::string appId;
};

/// The time a FramePacer reads and sleeps on: the steady clock, or a test's own.
class PacerClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~PacerClock() = default;
    /// The present time.
    virtual TimePoint now() = 0;
    /// Returns no earlier than `when`, and possibly a little later, as a sleeping thread does.
    virtual void sleepUntil(TimePoint when) = 0;
    /// The steady clock and the thread's own sleep; one for the whole program.
    static PacerClock& steady();
};

/// Keeps frames to a rate by deadlines: each frame is due one period after the one before was
/// due, so the time a late frame lost is made up by the frames after it, and the rate holds while
/// frames fit on average. A frame more than a whole period late (a stall, a load) starts the count
/// again from its end, so the frames after it come at the rate instead of in a burst.
class FramePacer {
public:
    /// Paces at `hz` frames a second on `clock`, the first frame due one period from now.
    explicit FramePacer(int hz, PacerClock& clock = PacerClock::steady());
    /// Called once a frame is shown: sleeps until the frame's deadline (no wait when late), then
    /// sets the next one.
    void wait();

private:
    PacerClock& clock_;
    std::chrono::steady_clock::duration period_;
    PacerClock::TimePoint deadline_;
};

/// The game's window with its OpenGL 3.3 core context, current on the thread that opened it.
/// Resizable and high-DPI aware; F11 and Alt+Enter toggle fullscreen. One window at a time.
class Window {
public:
    /// Opens the window; throws WindowError when SDL or OpenGL 3.3 is not available.
    explicit Window(const WindowDef& def);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the framebuffer in pixels (larger than the window on high-DPI screens).
    glm::ivec2 drawableSize() const;
    /// The size of the window in screen points, the space of mouse and touch events.
    glm::ivec2 windowSize() const;
    /// The SDL window, for the systems that work on it directly (cursor grab, text input).
    SDL_Window* sdlWindow() const { return window_; }
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen);
    /// True when buffer swaps wait for the display; otherwise `present` keeps the frame cap.
    bool vsync() const { return vsync_; }
    /// Asks for buffer swaps that wait for the display, or not; a driver that refuses leaves
    /// vsync off and the frame cap in charge.
    void setVsync(bool vsync);
    /// Takes the window's own keys (fullscreen toggles); true when `event` was one of them.
    bool handle(const SDL_Event& event);
    /// Shows the frame drawn since the last call.
    void present();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int frameCapHz_ = 0;
    std::optional<FramePacer> pacer_;
};

/// True when SDL's video driver `chosen` draws into memory only (its offscreen and dummy drivers)
/// although `requested`, the driver the environment names (SDL_VIDEODRIVER; null or empty: none),
/// did not ask for it: SDL fell back on it for want of a display, and a window would go unseen.
bool unseenFallback(std::string_view chosen, const char* requested);

/// Throws WindowError when a window would go unseen (see `unseenFallback`), before anything else
/// of a windowed run starts; SDL's video is shut down again either way.
void requireDisplay();

/// What `event` means for the application's pause state: true when the window lost focus or was
/// hidden (pause), false when focus came back (resume), nothing otherwise.
std::optional<bool> pauseNotice(const SDL_Event& event);

}  // namespace sl
