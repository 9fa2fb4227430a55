#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

namespace sl {

/// How a bitmap's pixels are laid out.
enum class PixelFormat : std::uint8_t {
    Rgba,      ///< four bytes a pixel: red, green, blue, alpha
    Coverage,  ///< one byte a pixel, drawn as white with that alpha: a quarter of the memory for masks
};

/// A picture in memory, row by row from the top. `version` rises whenever the pixels change, so a
/// renderer that keeps a copy on the GPU knows to upload it again.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * bytesPerPixel() bytes
    int sliceBorder = 0;               ///< pixels at each edge that keep their size when stretched (0: none)
    std::uint64_t version = 0;
    PixelFormat format = PixelFormat::Rgba;

    /// Bytes each pixel takes in `pixels`.
    int bytesPerPixel() const { return format == PixelFormat::Coverage ? 1 : 4; }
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
