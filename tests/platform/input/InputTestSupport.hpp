/*
 * Builds SDL events by hand so tests can feed input code without a window or a device, and loads
 * the input map from the content directory. A builder fills in the event type and the union member
 * that goes with it, then returns the event by value. Nothing goes through SDL's own queue, so the
 * test decides which events arrive and in what order.
 */
#pragma once

#include <SDL.h>

#include <string>

#include "platform/input/InputMap.hpp"

namespace sl::test {

/// The designer's input map as shipped.
inline InputMap shippedInputMap() {
    return readInputMap(std::string(STRIKELINE_CONTENT_DIR) + "/input.json", "content/input.json");
}

// Only the scancode is filled in, not the layout-dependent key symbol, so this suits code that
// reads physical keys.
inline SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return e;
}

// Position and relative motion are independent here: a test of motion alone can leave x and y at
// 0.
inline SDL_Event mouseMotion(int x, int y, int xrel, int yrel, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    return e;
}

inline SDL_Event mouseButton(Uint8 button, bool down, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

/// `notches` turns of the wheel, positive away from the player; `flipped` as some systems report them.
inline SDL_Event mouseWheel(int notches, bool flipped = false) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // One notch away when flipped is sent as y = -1, so a reader that negates flipped events gets
    // 1 back.
    e.wheel.y = flipped ? -notches : notches;
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return e;
}

inline SDL_Event padAxis(SDL_GameControllerAxis axis, float value, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    // The cast truncates toward zero: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives 16383. The
    // value must stay within -1 to 1 to fit a Sint16.
    e.caxis.value = static_cast<Sint16>(value * 32767.0f);
    return e;
}

inline SDL_Event padButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 0) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

/// A finger event at (x, y), fractions of the window as SDL reports them.
inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace sl::test
