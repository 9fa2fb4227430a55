#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

namespace sl {

/// An RGBA8 picture in memory, row by row from the top. `version` rises whenever the pixels
/// change, so a renderer that keeps a copy on the GPU knows to upload it again.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4 bytes
    int sliceBorder = 0;               ///< pixels at each edge that keep their size when stretched (0: none)
    std::uint64_t version = 0;
};

/// One rectangle of the user interface, in window pixels with (0, 0) at the top left.
struct UiQuad {
    Vec2 min{0.0f};                   ///< top-left corner before rotation
    Vec2 max{0.0f};                   ///< bottom-right corner before rotation
    Vec4 color{1.0f};                 ///< multiplies the texture (or is the colour when there is none)
    const Bitmap* texture = nullptr;  ///< null: a plain colour
    Vec2 uvMin{0.0f};                 ///< texture coordinates of `min`
    Vec2 uvMax{1.0f};                 ///< texture coordinates of `max`
    float rotationDegrees = 0.0f;     ///< counter-clockwise on screen, about `pivot`
    Vec2 pivot{0.0f};                 ///< in window pixels
};

/// Everything the UI draws this frame, back to front.
struct UiDrawList {
    std::vector<UiQuad> quads;
    void clear() { quads.clear(); }
};

}  // namespace sl
