#include "platform/ui/UiSprites.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Log.hpp"

namespace sl {

namespace {

constexpr int kSpriteSize = 64;
// The rounded box's corner radius; its corners are kept round however the box is stretched.
constexpr float kCorner = 12.0f;
// Half the width of the rounded frame's line, which runs along the inside of the box's edge.
constexpr float kFrameHalfWidth = 2.0f;

/// A coverage function over the unit square, (0, 0) at the centre: the signed distance to the
/// shape's edge in sprite pixels, negative inside.
using Shape = std::function<float(float x, float y)>;

Bitmap paint(const Shape& distance, int sliceBorder) {
    Bitmap b;
    b.sliceBorder = sliceBorder;
    b.width = kSpriteSize;
    b.height = kSpriteSize;
    b.pixels.assign(static_cast<std::size_t>(kSpriteSize * kSpriteSize * 4), 255);
    const float half = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float d = distance(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);  // one pixel of soft edge
            b.pixels[static_cast<std::size_t>((y * kSpriteSize + x) * 4 + 3)] =
                static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
        }
    b.version = 1;
    return b;
}

const Shape* shapeCalled(std::string_view name) {
    constexpr float kRadius = kSpriteSize * 0.5f - 1.0f;
    static const Shape circle = [](float x, float y) { return std::hypot(x, y) - kRadius; };
    static const Shape ring = [](float x, float y) { return std::abs(std::hypot(x, y) - kRadius + 4.0f) - 3.0f; };
    static const Shape roundedBox = [](float x, float y) {
        const float inner = kRadius - kCorner;
        const float dx = std::max(std::abs(x) - inner, 0.0f);
        const float dy = std::max(std::abs(y) - inner, 0.0f);
        return std::hypot(dx, dy) - kCorner;
    };
    static const Shape roundedFrame = [](float x, float y) {
        return std::abs(roundedBox(x, y) + kFrameHalfWidth) - kFrameHalfWidth;
    };
    // A padlock: a body with a keyhole under a shackle, upright and filling most of the square.
    static const Shape lock = [](float x, float y) {
        const float bodyX = std::max(std::abs(x) - 16.0f, 0.0f);
        const float bodyY = std::max(std::abs(y - 10.0f) - 10.0f, 0.0f);
        const float body = std::hypot(bodyX, bodyY) - 4.0f;
        const float keyhole = 5.0f - std::hypot(x, y - 8.0f);
        const float arm = y < -6.0f ? std::hypot(x, y + 6.0f) : std::abs(x);     // the arch, then its legs
        const float shackle = std::max(std::abs(arm - 12.0f) - 3.0f, y - 2.0f);  // the legs end in the body
        return std::min(std::max(body, keyhole), shackle);
    };
    // A hit marker: the two diagonals of the square, open in the middle where the crosshair sits.
    static const Shape cross = [](float x, float y) {
        const float diagonal = std::min(std::abs(x - y), std::abs(x + y)) * std::sqrt(0.5f);
        return std::max({diagonal - 3.0f, 12.0f - std::hypot(x, y), std::hypot(x, y) - kRadius});
    };
    // A hit-direction arc: the top of a thick ring, so that turned it points where a shot came from.
    static const Shape hitArc = [](float x, float y) {
        const float r = std::hypot(x, y);
        const float band = std::abs(r - (kRadius - 6.0f)) - 5.0f;
        const float beside = (std::abs(std::atan2(x, -y)) - 0.45f) * r;  // 0.45 rad either side of up
        return std::max(band, beside);
    };
    // A scope's mask: everything outside the lens.
    static const Shape scopeMask = [](float x, float y) { return kRadius - std::hypot(x, y); };
    if (name == "Circle") return &circle;
    if (name == "Ring") return &ring;
    if (name == "RoundedBox") return &roundedBox;
    if (name == "RoundedFrame") return &roundedFrame;
    if (name == "Lock") return &lock;
    if (name == "Cross") return &cross;
    if (name == "ScopeMask") return &scopeMask;
    if (name == "HitArc") return &hitArc;
    return nullptr;
}

}  // namespace

const Bitmap* UiSprites::find(const std::string& name) {
    if (auto it = made_.find(name); it != made_.end()) return &it->second;
    const Shape* shape = shapeCalled(name);
    if (!shape) {
        if (unknown_.insert(name).second)
            Log::error("ui: no sprite called \"" + name +
                       "\" (known: Circle, Ring, RoundedBox, RoundedFrame, Lock, Cross, ScopeMask, HitArc); drawn as a "
                       "plain "
                       "colour");
        return nullptr;
    }
    const bool rounded = name == "RoundedBox" || name == "RoundedFrame";
    const int sliceBorder = rounded ? static_cast<int>(kCorner) + 2 : 0;
    return &made_.emplace(name, paint(*shape, sliceBorder)).first->second;
}

}  // namespace sl
