#pragma once

#include <cstdint>
#include <vector>

namespace sl::tools {

/// The game's icon at `size` × `size` pixels, RGBA8, top row first: an orange sight (ring, four
/// ticks and a dot) on a dark rounded square, the colours of the menu. Edges are smoothed by
/// sampling each pixel 4 × 4 times.
std::vector<std::uint8_t> paintIcon(int size);

}  // namespace sl::tools
