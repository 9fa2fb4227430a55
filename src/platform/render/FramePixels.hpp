#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace sl {

/// The pixels of a drawn frame as OpenGL reads them: RGBA8, bottom row first.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The colour at column `x`, row `y` counted from the top (as in window coordinates).
    std::array<std::uint8_t, 4> at(int x, int y) const;
};

/// Reads the `width` × `height` back buffer of the current OpenGL context (call after drawing,
/// before the buffers are swapped).
FramePixels readFramebuffer(int width, int height);

/// Writes `pixels` as a PNG at `file`, top row first. Returns an empty string on success, else
/// the reason it failed.
std::string writePng(const std::string& file, const FramePixels& pixels);

}  // namespace sl
