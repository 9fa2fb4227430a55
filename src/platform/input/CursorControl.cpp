/*
 * Remembers the wanted lock and visibility and turns them into SDL calls on the attached window:
 * relative mode first, then the grab, which depends on its outcome, then whether the cursor shows.
 */
#include "platform/input/CursorControl.hpp"

#include <SDL.h>

#include <string>

#include "platform/core/Log.hpp"

namespace sl {

void CursorControl::attachWindow(SDL_Window* window) {
    window_ = window;
    // Nothing has reached this window yet, so the next `apply` runs even when its values equal the
    // remembered ones.
    applied_ = false;
}

void CursorControl::apply(CursorLock lock, bool visible) {
    if (applied_ && lock == lock_ && visible == visible_) return;
    lock_ = lock;
    visible_ = visible;
    if (!window_) return;
    applyNow();
    applied_ = true;
}

void CursorControl::applyNow() {
    const bool locked = lock_ == CursorLock::Locked;
    bool relative = false;
    // Once refused, relative mode is not asked for again, so the warning is logged once per
    // object.
    if (locked && !relativeRefused_) {
        relative = SDL_SetRelativeMouseMode(SDL_TRUE) == 0;
        if (!relative) {
            relativeRefused_ = true;
            Log::warning(std::string("cursor lock: relative mouse mode refused (") + SDL_GetError() +
                         "); the cursor is hidden and kept in the window instead");
        }
    } else if (!locked) {
        SDL_SetRelativeMouseMode(SDL_FALSE);
    }
    // Confined, and locked without relative mode, keep the cursor inside the window.
    SDL_SetWindowGrab(window_, lock_ != CursorLock::None && !relative ? SDL_TRUE : SDL_FALSE);
    SDL_ShowCursor(visible_ && !locked ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace sl
