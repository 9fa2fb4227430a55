#include "platform/render/Window.hpp"

#include <cstdlib>
#include <thread>

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <malloc.h>

#include "platform/os/QuietStderr.hpp"
#include "platform/os/ThreadPlacement.hpp"

namespace sl {
namespace {

// The GL driver is unloaded when the process ends, orphaning memory it still holds; leak
// checkers then report it as ours. Keeping every library loaded so far mapped until exit lets
// them see the driver's own references, so real leaks stay visible.
void keepLoadedLibrariesMapped() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// A software GL driver bins every frame's triangles into fresh heap blocks and frees them once
// drawn. Handed back to the system each frame, that memory page-faults in again the next one, a
// few milliseconds of a 1280×720 frame; kept, the heap stays at the peak it already reached.
void keepFreedHeapForReuse() {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

constexpr const char* kNoDisplay = "no display to show it on: DISPLAY and WAYLAND_DISPLAY reach none";

// Starts SDL's video, refusing a driver that would draw unseen; on failure video is shut down.
void initVideo() {
    // The display clients SDL tries in turn complain on their own when they find no server.
    const bool started = [] {
        const QuietStderr quiet;
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    if (!started) throw WindowError(std::string("video: ") + SDL_GetError());
    const char* chosen = SDL_GetCurrentVideoDriver();
    if (!unseenFallback(chosen ? chosen : "", SDL_GetHint(SDL_HINT_VIDEODRIVER))) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError(kNoDisplay);
}

}  // namespace

bool unseenFallback(std::string_view chosen, const char* requested) {
    if (requested && *requested) return false;
    return chosen == "offscreen" || chosen == "dummy";
}

void requireDisplay() {
    initVideo();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PacerClock& PacerClock::steady() {
    struct Steady final : PacerClock {
        TimePoint now() override { return std::chrono::steady_clock::now(); }
        void sleepUntil(TimePoint when) override { std::this_thread::sleep_until(when); }
    };
    static Steady clock;
    return clock;
}

FramePacer::FramePacer(int hz, PacerClock& clock)
    : clock_(clock),
      period_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / hz))),
      deadline_(clock.now() + period_) {}

void FramePacer::wait() {
    const PacerClock::TimePoint shown = clock_.now();
    if (shown < deadline_) clock_.sleepUntil(deadline_);
    // Catching up after a stall would rush out every frame it missed, so the count restarts.
    deadline_ = shown - deadline_ > period_ ? shown + period_ : deadline_ + period_;
}

Window::Window(const WindowDef& def) : fullscreen_(def.fullscreen), frameCapHz_(def.frameCapHz) {
    // SDL reads these when video starts; the last argument keeps a value the user set.
    if (!def.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", def.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", def.appId.c_str(), 0);
    }
    keepFreedHeapForReuse();
    initVideo();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                               flags);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("window: " + why);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || epoxy_gl_version() < 33) {
        const std::string why = context_ ? "OpenGL 3.3 is not available" : SDL_GetError();
        if (context_) SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("OpenGL context: " + why);
    }
    keepLoadedLibrariesMapped();
    // The software renderer's rasteriser threads, if it is the one in use.
    spreadThreadsOverCores("llvmpipe-");
    setVsync(def.vsync);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

void Window::setVsync(bool vsync) {
    // Some drivers (Xvfb, offscreen) refuse a swap interval: then the pacer keeps the rate.
    vsync_ = vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!vsync_) SDL_GL_SetSwapInterval(0);
    pacer_.reset();
    if (!vsync_ && frameCapHz_ > 0) pacer_.emplace(frameCapHz_);
}

void Window::setFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

bool Window::handle(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool altEnter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (key != SDLK_F11 && !altEnter) return false;
    setFullscreen(!fullscreen_);
    return true;
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    if (pacer_) pacer_->wait();
}

std::optional<bool> pauseNotice(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return std::nullopt;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: return false;
        default: return std::nullopt;
    }
}

}  // namespace sl
