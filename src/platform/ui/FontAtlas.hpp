#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {

/// One baked character: its box relative to the pen on the baseline and its advance, in baked
/// pixels, and where it lies in the atlas.
struct Glyph {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    Vec2 uvMin{0.0f};
    Vec2 uvMax{0.0f};
    float advance = 0.0f;
};

/// The characters of one TrueType face baked once into an RGBA atlas (white, coverage in alpha):
/// Latin, Greek, Cyrillic and common punctuation. Characters outside those fall back to '?'.
class FontAtlas {
public:
    /// Bakes the face in `ttf` (the bytes of a .ttf file); null with `error` set when they are not
    /// a usable font.
    static std::unique_ptr<FontAtlas> bake(const std::vector<unsigned char>& ttf, std::string& error);

    const Bitmap& bitmap() const { return bitmap_; }
    /// The glyph of `codePoint`, or of '?' when the atlas lacks it.
    const Glyph& glyph(char32_t codePoint) const;
    /// The height the glyphs were baked at, in pixels; text of another size scales them.
    float bakedHeight() const { return bakedHeight_; }
    /// Baked pixels from the baseline up to the tallest ascender.
    float ascent() const { return ascent_; }
    /// Baked pixels from one baseline to the next.
    float lineHeight() const { return lineHeight_; }

private:
    FontAtlas() = default;

    Bitmap bitmap_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    Glyph missing_;
    float bakedHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace sl
