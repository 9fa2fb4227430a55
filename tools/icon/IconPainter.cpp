#include "IconPainter.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace sl::tools {
namespace {

struct Colour {
    float r, g, b, a;
};

// The menu's palette: its background, the stripe above it, and the colour of PLAY.
constexpr Colour kDeep{0.09f, 0.11f, 0.15f, 1.0f};
constexpr Colour kSlate{0.18f, 0.22f, 0.29f, 1.0f};
constexpr Colour kOrange{1.0f, 0.55f, 0.1f, 1.0f};
constexpr int kSamples = 4;

// Shapes in the unit square, y downwards; each says whether a point lies inside it.
bool inRoundedSquare(float x, float y) {
    constexpr float kInset = 0.04f;
    constexpr float kRadius = 0.2f;
    const float dx = std::max(std::abs(x - 0.5f) - (0.5f - kInset - kRadius), 0.0f);
    const float dy = std::max(std::abs(y - 0.5f) - (0.5f - kInset - kRadius), 0.0f);
    return dx * dx + dy * dy <= kRadius * kRadius;
}

bool inSight(float x, float y) {
    const float dx = x - 0.5f;
    const float dy = y - 0.5f;
    const float r = std::hypot(dx, dy);
    constexpr float kRing = 0.25f;
    constexpr float kLine = 0.035f;  // half the width of the ring and the ticks
    if (std::abs(r - kRing) <= kLine) return true;
    if (r <= 0.055f) return true;
    // Ticks cross the ring on the four axes, from inside it to beyond it.
    const float along = std::max(std::abs(dx), std::abs(dy));
    const float across = std::min(std::abs(dx), std::abs(dy));
    return across <= kLine && along >= 0.13f && along <= 0.38f;
}

Colour sample(float x, float y) {
    if (!inRoundedSquare(x, y)) return {0.0f, 0.0f, 0.0f, 0.0f};
    if (inSight(x, y)) return kOrange;
    // Lighter at the top, as the menu's stripe lies over its background.
    const float t = std::clamp(y, 0.0f, 1.0f);
    return {kSlate.r + (kDeep.r - kSlate.r) * t, kSlate.g + (kDeep.g - kSlate.g) * t,
            kSlate.b + (kDeep.b - kSlate.b) * t, 1.0f};
}

std::uint8_t byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::vector<std::uint8_t> paintIcon(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            // Averaged in premultiplied form, so transparent samples do not darken the edge.
            std::array<float, 4> sum{};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Colour c = sample((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
                    sum = {sum[0] + c.r * c.a, sum[1] + c.g * c.a, sum[2] + c.b * c.a, sum[3] + c.a};
                }
            const float a = sum[3] / (kSamples * kSamples);
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            out[0] = byte(a > 0.0f ? sum[0] / sum[3] : 0.0f);
            out[1] = byte(a > 0.0f ? sum[1] / sum[3] : 0.0f);
            out[2] = byte(a > 0.0f ? sum[2] / sum[3] : 0.0f);
            out[3] = byte(a);
        }
    return pixels;
}

}  // namespace sl::tools
