#include "platform/render/PictureTargets.hpp"

namespace sl {
namespace {

// A panel closed for a few seconds keeps its buffer; one left for good gives the memory back.
constexpr std::uint64_t kUnusedFramesBeforeFree = 300;

}  // namespace

void PictureTargets::bind(const Bitmap& picture) {
    Entry& entry = entries_[&picture];
    if (!entry.target) entry.target = std::make_unique<ScaledTarget>();
    entry.target->bind({picture.width, picture.height});
    entry.lastUsed = frame_;
}

unsigned PictureTargets::textureOf(const Bitmap* picture) const {
    const auto it = entries_.find(picture);
    return it == entries_.end() ? 0u : it->second.target->colorTexture();
}

void PictureTargets::endFrame() {
    ++frame_;
    std::erase_if(entries_,
                  [this](const auto& item) { return frame_ - item.second.lastUsed >= kUnusedFramesBeforeFree; });
}

}  // namespace sl
