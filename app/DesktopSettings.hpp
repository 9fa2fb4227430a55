#pragma once

#include "platform/input/InputMapping.hpp"
#include "platform/render/Window.hpp"

namespace sl {

class InputSystem;
class PrefStore;
class Renderer;

/// The look settings of the profile as the input layer applies them. The yaw takes the mouse
/// sensitivity ("Senstivity") for every device and the pitch a fixed one of the same default, so
/// the pad's share is scaled to leave its turn rate at "PadSensitivity" whatever the mouse's is.
LookTuning lookTuningFor(const PrefStore& prefs);

/// The window the profile asks for ("Fullscreen", "VSync") over `base`.
WindowDef windowFor(const PrefStore& prefs, WindowDef base = {});

/// Keeps the window, the renderer and the input layer on the desktop settings of the profile,
/// checked every frame so that a change on the settings panel shows at once. F11 and Alt+Enter
/// flip the window itself; the profile follows them.
class DesktopSettings {
public:
    /// Takes the window as opened from `windowFor(prefs)`.
    DesktopSettings(PrefStore& prefs, Window& window, Renderer& renderer, InputSystem& input);

    /// Called once a frame, before the engine steps.
    void apply();

private:
    void followFullscreen();
    void followVsync();

    PrefStore& prefs_;
    Window& window_;
    Renderer& renderer_;
    InputSystem& input_;
    bool wantedFullscreen_;
    bool windowFullscreen_;
    bool wantedVsync_;
};

}  // namespace sl
