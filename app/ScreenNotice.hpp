#pragma once

#include <chrono>
#include <string>

#include "platform/core/Math.hpp"
#include "platform/ui/FontLibrary.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// A one-line message over the bottom of the picture for a few seconds of real time, outside
/// every scene (the game may be paused or loading when it is shown).
class ScreenNotice {
public:
    /// Draws in `fonts`, which must outlive it (the UI's, so the faces are not baked twice).
    explicit ScreenNotice(FontLibrary& fonts) : fonts_(fonts) {}
    /// Shows `text` from now on for `seconds`, in place of any message still showing.
    void show(std::string text, double seconds = 4.0);
    /// Appends the message's quads for a framebuffer of `size` pixels while it lasts.
    void draw(UiDrawList& out, Vec2 size);

private:
    using Clock = std::chrono::steady_clock;
    FontLibrary& fonts_;
    TextLayout layout_;
    std::string text_;
    Clock::time_point until_{};
};

}  // namespace sl
