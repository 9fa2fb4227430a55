#pragma once

#include "platform/input/VirtualInput.hpp"

struct SDL_Window;

namespace sl {

/// Applies the cursor lock and visibility the game asks for to the window. Without a window it
/// only remembers them. Where relative mouse mode is refused (offscreen video, some remote
/// desktops) a locked cursor falls back to a hidden cursor kept inside the window.
class CursorControl {
public:
    /// The window to act on; null when there is none.
    void attachWindow(SDL_Window* window);
    /// Brings the window's cursor to `lock` and `visible`; does nothing when they are already so.
    void apply(CursorLock lock, bool visible);
    /// The lock applied last (only remembered without a window); None before the first `apply`.
    CursorLock lock() const { return lock_; }

private:
    void applyNow();

    SDL_Window* window_ = nullptr;
    CursorLock lock_ = CursorLock::None;
    bool visible_ = true;
    bool applied_ = false;
    bool relativeRefused_ = false;
};

}  // namespace sl
