#include "WindowedRun.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include <SDL.h>
#include <unistd.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/os/Application.hpp"
#include "platform/render/FramePixels.hpp"

namespace sl {
namespace {

using Clock = std::chrono::steady_clock;

// A stall (a breakpoint, a dragged window) must not become one giant step.
constexpr double kLongestStep = 0.1;
// Lets the first scene start and the driver settle before a --screenshot is taken.
constexpr std::uint64_t kScreenshotFrame = 5;

// Seconds between successive laps.
class Stopwatch {
public:
    double lap() {
        const Clock::time_point now = Clock::now();
        return std::chrono::duration<double>(now - std::exchange(last_, now)).count();
    }

private:
    Clock::time_point last_ = Clock::now();
};

// Seconds since the kernel started this process, loading its libraries included.
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string fields;
    std::getline(stat, fields);
    // The command's name in parentheses may hold spaces; the start time is the 20th field after it.
    std::istringstream after(fields.substr(fields.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 20; ++i)
        after >> field;
    timespec sinceBoot{};
    clock_gettime(CLOCK_BOOTTIME, &sinceBoot);
    const double started = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return static_cast<double>(sinceBoot.tv_sec) + sinceBoot.tv_nsec * 1e-9 - started;
}

}  // namespace

WindowedRun::WindowedRun(Engine& engine, RenderWorld& world, const WindowDef& def)
    : engine_(engine), window_(def), renderer_(world) {}

bool WindowedRun::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed_ = true;
        if (const std::optional<bool> paused = pauseNotice(event); paused && *paused != paused_) {
            paused_ = *paused;
            engine_.notifyApplicationPaused(paused_);
        }
        if (!window_.handle(event)) hooks_->handleEvent(event);
    }
    return !closed_;
}

void WindowedRun::draw() {
    const glm::ivec2 size = window_.drawableSize();
    ui_.clear();
    hooks_->buildUi(ui_, Vec2(size));
    renderer_.render(size.x, size.y, ui_);
    hooks_->afterDraw(size);
}

int WindowedRun::run(std::optional<double> fixedDt, const std::optional<std::string>& screenshotFile) {
    auto last = Clock::now();
    for (std::uint64_t frame = 1;; ++frame) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        if (!runFrame(fixedDt.value_or(std::clamp(real, 0.0, kLongestStep)))) return 0;
        if (screenshotFile && frame == kScreenshotFrame) {
            const std::string error = screenshot(*screenshotFile);
            if (!error.empty()) std::cerr << "strikeline: screenshot: " << error << "\n";
            return error.empty() ? 0 : 1;
        }
    }
}

std::optional<FrameTimes> WindowedRun::runFrame(double dt) {
    FrameTimes times;
    Stopwatch watch;
    if (!pumpEvents() || Application::quitRequested()) return std::nullopt;
    hooks_->beforeStep(dt);
    times.input = watch.lap();
    engine_.step(dt);
    hooks_->afterStep();
    times.step = watch.lap();
    // Drawn as `showFrame` draws, with a lap between drawing and presenting.
    if (!engine_.activeSceneStarted()) return times;
    draw();
    times.draw = watch.lap();
    window_.present();
    times.present = watch.lap();
    noteSceneShown();
    return times;
}

void WindowedRun::noteSceneShown() {
    const std::string& scene = engine_.activeScene().name;
    if (scene == shownScene_) return;
    shownScene_ = scene;
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", secondsSinceProcessStart());
    Log::info("Window: scene \"" + scene + "\" shown after " + seconds + " s");
}

void WindowedRun::showFrame() {
    // The frame before stays on screen until a newly loaded scene has run its start-up.
    if (!engine_.activeSceneStarted()) return;
    draw();
    window_.present();
    noteSceneShown();
}

void WindowedRun::frameDone() {
    pumpEvents();
    showFrame();
}

std::string WindowedRun::screenshot(const std::string& file) {
    // Drawn again rather than read from the shown buffer, whose contents swapping leaves undefined.
    draw();
    const glm::ivec2 size = window_.drawableSize();
    const std::string error = writePng(file, readFramebuffer(size.x, size.y));
    window_.present();
    return error;
}

}  // namespace sl
