#pragma once

#include <vector>

#include "DesktopSettings.hpp"
#include "FrameHooks.hpp"
#include "ScreenshotKey.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/PointerEvent.hpp"

namespace sl {

class AudioSystem;
class ColliderPresses;
class Engine;
class InputSystem;
class Renderer;
class UiSystem;
class Window;

/// The windowed game's systems around the frame loop: device events go to the input layer, its
/// pointer, navigation and text events to the UI (the touch controls and the presses on colliders
/// get what the UI leaves), sound follows every step, the desktop settings of the profile are kept
/// applied, F12 saves a screenshot, and the UI and touch controls are drawn over the world.
class GameSystems final : public FrameHooks {
public:
    GameSystems(Engine& engine, Window& window, Renderer& renderer, InputSystem& input, UiSystem& ui,
                AudioSystem& audio, ColliderPresses& presses);

    void handleEvent(const SDL_Event& event) override;
    void beforeStep(double dt) override;
    void afterStep() override;
    void buildUi(UiDrawList& ui, Vec2 size) override;
    void afterDraw(glm::ivec2 size) override;

private:
    /// A pointer event and whether a widget took it.
    struct RoutedPointer {
        PointerEvent event;
        bool takenByUi;
    };

    /// Hands the pointer events to the UI; returns them for the presses on colliders.
    std::vector<RoutedPointer> routePointers();
    void routeNavigation();
    void routeText();
    /// Window coordinates (mouse events) to framebuffer pixels (the UI's), for high-DPI screens.
    Vec2 framebufferScale() const;

    Engine& engine_;
    Window& window_;
    InputSystem& input_;
    UiSystem& ui_;
    AudioSystem& audio_;
    ColliderPresses& presses_;
    DesktopSettings settings_;
    ScreenshotKey screenshots_;
    bool textInputOn_ = false;
};

}  // namespace sl
