#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// A vertex of the UI pass: window pixels, texture coordinates and colour.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

/// A run of consecutive quads with the same texture: one draw call.
struct UiBatch {
    const Bitmap* texture = nullptr;
    std::size_t first = 0;  ///< first vertex
    std::size_t count = 0;  ///< vertices
};

/// Turns `list` into triangles (six vertices a quad, rotated about their pivots) and batches,
/// keeping the list's back-to-front order.
void buildUiGeometry(const UiDrawList& list, std::vector<UiVertex>& vertices, std::vector<UiBatch>& batches);

}  // namespace sl
