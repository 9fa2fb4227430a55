#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/ScaledTarget.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// The offscreen buffers that cameras draw their pictures into, keyed by the picture the UI's
/// draw list names: made on first use, remade when the size changes, freed once unused for a
/// while. Needs a current OpenGL context for its whole life.
class PictureTargets {
public:
    /// Binds `picture`'s buffer for drawing at the picture's size.
    void bind(const Bitmap& picture);
    /// The colour texture `picture` was drawn into, or 0 when it has none.
    unsigned textureOf(const Bitmap* picture) const;
    /// Ends a frame: frees the buffers of pictures not drawn for many frames.
    void endFrame();

private:
    struct Entry {
        std::unique_ptr<ScaledTarget> target;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<const Bitmap*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace sl
