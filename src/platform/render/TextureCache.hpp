#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// GPU copies of bitmaps, keyed by the bitmap: uploaded on first use and again whenever the
/// bitmap's `version` or size changes; copies unused for a while are freed. Needs a current
/// OpenGL context for its whole life.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Binds `bitmap` (null or empty: plain white) to texture unit 0.
    void bind(const Bitmap* bitmap);
    /// Ends a frame: frees the copies of bitmaps not bound for many frames.
    void endFrame();
    /// How many bitmaps have a GPU copy now.
    std::size_t size() const { return entries_.size(); }
    /// How many uploads have happened (first uses and re-uploads).
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };
    void upload(Entry& entry, const Bitmap& bitmap);

    std::unordered_map<const Bitmap*, Entry> entries_;
    unsigned white_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace sl
