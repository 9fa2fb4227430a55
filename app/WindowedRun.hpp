#pragma once

#include <optional>
#include <string>

#include "FrameHooks.hpp"
#include "ScenarioRunner.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Window.hpp"

namespace sl {

class Engine;

/// How long the parts of one frame took, in seconds.
struct FrameTimes {
    double input = 0.0;    ///< window events and the systems' work before the step
    double step = 0.0;     ///< the engine step and the systems' work after it
    double draw = 0.0;     ///< the world and the UI handed to OpenGL
    double present = 0.0;  ///< the buffer swap, with the frame cap's wait when one is kept

    double total() const { return input + step + draw + present; }
};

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

    /// Runs one frame of `dt` game seconds: events, the hooks and the engine step, drawing and
    /// presenting. Nothing when the window was closed or the game asked to quit; the frame then
    /// does not run.
    std::optional<FrameTimes> runFrame(double dt);

    void frameDone() override;
    std::string screenshot(const std::string& file) override;

    Renderer& renderer() { return renderer_; }
    Window& window() { return window_; }

private:
    /// Handles pending events; false once the window was closed.
    bool pumpEvents();
    void draw();
    /// Logs how long after the program started the active scene first shows, when it is another
    /// than the one shown before: the start-up a player waits for.
    void noteSceneShown();
    /// Draws and presents the frame, unless the active scene has not started yet.
    void showFrame();

    Engine& engine_;
    FrameHooks noHooks_;
    FrameHooks* hooks_ = &noHooks_;
    Window window_;
    Renderer renderer_;
    UiDrawList ui_;
    std::string shownScene_;
    bool paused_ = false;
    bool closed_ = false;
};

}  // namespace sl
