#pragma once

#include <ctime>
#include <filesystem>

#include <glm/vec2.hpp>

#include "ScreenNotice.hpp"

union SDL_Event;

namespace sl {

/// Where a screenshot taken at local time `when` goes in `folder`: "strikeline-YYYYMMDD-HHMMSS.png",
/// with "-2", "-3", ... before the extension while that name is taken, so none is overwritten.
std::filesystem::path freeScreenshotPath(const std::filesystem::path& folder, const std::tm& when);

/// F12 in the window: the next drawn frame is saved as a PNG in the user's pictures folder (made
/// when missing), and where it went is said on the terminal and, for a few seconds, on screen.
class ScreenshotKey {
public:
    /// The notice draws in `fonts`, which must outlive the key.
    explicit ScreenshotKey(FontLibrary& fonts) : notice_(fonts) {}
    /// Takes F12 presses (repeats of a held key are not new screenshots); true when it took `event`.
    bool handle(const SDL_Event& event);
    /// After a frame of `size` pixels is drawn and before it is shown: saves it when F12 asked.
    void afterDraw(glm::ivec2 size);
    /// The notice of the last screenshot, over everything else.
    void drawNotice(UiDrawList& out, Vec2 size) { notice_.draw(out, size); }

private:
    bool wanted_ = false;
    ScreenNotice notice_;
};

}  // namespace sl
