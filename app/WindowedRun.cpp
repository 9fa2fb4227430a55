#include "WindowedRun.hpp"

#include <algorithm>
#include <chrono>
#include <iostream>

#include <SDL.h>

#include "platform/core/Engine.hpp"
#include "platform/os/Application.hpp"
#include "platform/render/FramePixels.hpp"

namespace sl {
namespace {

// A stall (a breakpoint, a dragged window) must not become one giant step.
constexpr double kLongestStep = 0.1;
// Lets the first scene start and the driver settle before a --screenshot is taken.
constexpr std::uint64_t kScreenshotFrame = 5;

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
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (std::uint64_t frame = 1; pumpEvents() && !Application::quitRequested(); ++frame) {
        const auto now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        const double dt = fixedDt.value_or(std::clamp(real, 0.0, kLongestStep));
        hooks_->beforeStep(dt);
        engine_.step(dt);
        hooks_->afterStep();
        if (screenshotFile && frame == kScreenshotFrame) {
            const std::string error = screenshot(*screenshotFile);
            if (!error.empty()) std::cerr << "strikeline: screenshot: " << error << "\n";
            return error.empty() ? 0 : 1;
        }
        showFrame();
    }
    return 0;
}

void WindowedRun::showFrame() {
    // The frame before stays on screen until a newly loaded scene has run its start-up.
    if (!engine_.activeSceneStarted()) return;
    draw();
    window_.present();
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
