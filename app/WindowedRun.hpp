#pragma once

#include <optional>
#include <string>

#include "FrameHooks.hpp"
#include "ScenarioRunner.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

namespace sl {

class Engine;

/// The game in a window: events, engine steps at the real frame time, drawing and presenting.
/// Also serves scenario runs, which step the engine themselves and draw every frame.
class WindowedRun final : public ScenarioDisplay {
public:
    /// Opens the window; throws WindowError when there is no display or no OpenGL 3.3.
    WindowedRun(Engine& engine, RenderWorld& world, const WindowDef& def);

    /// The systems that plug into the loop (they may need the window, so they come after it);
    /// null for none.
    void setHooks(FrameHooks* hooks) { hooks_ = hooks ? hooks : &noHooks_; }

    /// Runs until the window closes or the game asks to quit. With `screenshotFile`, writes the
    /// frame after the first few to it and ends. Returns the exit status (1: the screenshot failed).
    int run(std::optional<double> fixedDt, const std::optional<std::string>& screenshotFile);

    void frameDone() override;
    std::string screenshot(const std::string& file) override;

    Renderer& renderer() { return renderer_; }
    Window& window() { return window_; }

private:
    /// Handles pending events; false once the window was closed.
    bool pumpEvents();
    void draw();
    /// Draws and presents the frame, unless the active scene has not started yet.
    void showFrame();

    Engine& engine_;
    FrameHooks noHooks_;
    FrameHooks* hooks_ = &noHooks_;
    Window window_;
    Renderer renderer_;
    UiDrawList ui_;
    bool paused_ = false;
    bool closed_ = false;
};

}  // namespace sl
