#include "GameSystems.hpp"

#include <SDL.h>

#include "ColliderPresses.hpp"
#include "flow/SceneIndex.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/Window.hpp"
#include "platform/ui/UiSystem.hpp"

namespace sl {

GameSystems::GameSystems(Engine& engine, Window& window, Renderer& renderer, InputSystem& input, UiSystem& ui,
                         AudioSystem& audio, ColliderPresses& presses)
    : engine_(engine),
      window_(window),
      input_(input),
      ui_(ui),
      audio_(audio),
      presses_(presses),
      settings_(engine.prefs(), window, renderer, input),
      screenshots_(ui.fonts()) {
    input_.touchControls().setUiHit([this](const Vec2& p) { return ui_.hitsWidget(p); });
    input_.setWindowSize(Vec2(window_.drawableSize()));
    presses_.setViewport(Vec2(window_.drawableSize()));
    // SDL starts with text input on; it stays off until an input field is being edited.
    SDL_StopTextInput();
}

void GameSystems::handleEvent(const SDL_Event& event) {
    if (screenshots_.handle(event)) return;
    input_.handleEvent(event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        input_.setWindowSize(Vec2(window_.drawableSize()));
        presses_.setViewport(Vec2(window_.drawableSize()));
    }
}

Vec2 GameSystems::framebufferScale() const {
    const Vec2 window(window_.windowSize());
    return window.x > 0.0f && window.y > 0.0f ? Vec2(window_.drawableSize()) / window : Vec2(1.0f);
}

std::vector<GameSystems::RoutedPointer> GameSystems::routePointers() {
    const Vec2 scale = framebufferScale();
    std::vector<RoutedPointer> routed;
    for (PointerEvent event : input_.takePointerEvents()) {
        // Fingers already arrive in framebuffer pixels; the mouse reports window coordinates.
        if (!event.touch) event.position *= scale;
        routed.push_back({event, ui_.pointer(event)});
    }
    return routed;
}

void GameSystems::routeNavigation() {
    // Back is not the UI's: the menu and the game read it as the "Back" button.
    for (UiNavigation step : input_.takeNavigation())
        ui_.navigate(step);
}

void GameSystems::routeText() {
    std::string typed;
    for (char c : input_.takeText()) {
        if (c != '\b') {
            typed += c;
            continue;
        }
        if (!typed.empty()) ui_.textInput(typed);
        typed.clear();
        ui_.backspace();
    }
    if (!typed.empty()) ui_.textInput(typed);
    if (ui_.wantsTextInput() != textInputOn_) {
        textInputOn_ = ui_.wantsTextInput();
        textInputOn_ ? SDL_StartTextInput() : SDL_StopTextInput();
    }
}

void GameSystems::beforeStep(double dt) {
    settings_.apply();
    // Widgets for fingers (the aim and fire circles) show with the on-screen sticks, on touch only;
    // set first, so the tap that made touch the input in use already finds them.
    ui_.setTouchInUse(input_.lastDevice() == InputDevice::Touch);
    const std::vector<RoutedPointer> pointers = routePointers();
    // Text first: a name typed and confirmed with Enter within one frame keeps its last letters.
    routeText();
    routeNavigation();
    // The on-screen sticks and buttons belong to play only.
    input_.touchControls().setEnabled(engine_.activeScene().buildIndex == kGameplayScene);
    // A frozen game (pause and result panels) is worked with the pointer, whatever the look asks.
    if (engine_.time().timeScale == 0.0f) {
        engine_.input().setCursorLock(CursorLock::None);
        engine_.input().setCursorVisible(true);
    }
    input_.beginFrame(engine_.input(), dt);
    // After the frame's pointer position is in, so a press start reads the point it landed on.
    for (const RoutedPointer& p : pointers)
        presses_.route(p.event, p.takenByUi);
}

void GameSystems::afterStep() {
    audio_.update(engine_);
}

void GameSystems::buildUi(UiDrawList& ui, Vec2 size) {
    ui_.setViewport(size);
    ui_.build(ui);
    input_.touchControls().draw(ui);
    screenshots_.drawNotice(ui, size);
}

void GameSystems::afterDraw(glm::ivec2 size) {
    screenshots_.afterDraw(size);
}

}  // namespace sl
