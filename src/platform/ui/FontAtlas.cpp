#include "platform/ui/FontAtlas.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <utility>

namespace sl {

namespace {

constexpr int kAtlasSize = 1024;
constexpr float kBakedHeight = 40.0f;
// The packed glyphs fill about two thirds of the square; the rows below them are cut off, in steps
// of 64 so that the first six mipmap levels still halve every row pair exactly.
constexpr int kRowStep = 64;

struct CodeRange {
    int first;
    int count;
};
// Latin with its supplements, Greek, Cyrillic, general punctuation and currency signs.
constexpr std::array kRanges{CodeRange{0x20, 0x5F},   CodeRange{0xA0, 0x1E0},  CodeRange{0x370, 0x90},
                             CodeRange{0x400, 0x100}, CodeRange{0x2010, 0x50}, CodeRange{0x20A0, 0x20}};

}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::bake(const std::vector<unsigned char>& ttf, std::string& error) {
    stbtt_fontinfo info;
    if (ttf.empty() || stbtt_GetFontOffsetForIndex(ttf.data(), 0) < 0 || !stbtt_InitFont(&info, ttf.data(), 0)) {
        error = "not a TrueType font";
        return nullptr;
    }

    std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasSize * kAtlasSize));
    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<stbtt_pack_range> ranges;
    packed.reserve(kRanges.size());
    for (const CodeRange& r : kRanges) {
        packed.emplace_back(static_cast<std::size_t>(r.count));
        stbtt_pack_range range{};
        range.font_size = kBakedHeight;
        range.first_unicode_codepoint_in_range = r.first;
        range.num_chars = r.count;
        range.chardata_for_range = packed.back().data();
        ranges.push_back(range);
    }
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        error = "the glyph packer could not start";
        return nullptr;
    }
    // A face that lacks some ranges still packs the rest; those characters then show as '?'.
    stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    stbtt_PackEnd(&pack);

    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    atlas->bakedHeight_ = kBakedHeight;
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float scale = stbtt_ScaleForPixelHeight(&info, kBakedHeight);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->lineHeight_ = static_cast<float>(ascent - descent + lineGap) * scale;

    int usedRows = 0;
    for (const std::vector<stbtt_packedchar>& range : packed)
        for (const stbtt_packedchar& c : range)
            usedRows = std::max(usedRows, static_cast<int>(c.y1));
    const int height = std::clamp((usedRows + kRowStep - 1) / kRowStep * kRowStep, kRowStep, kAtlasSize);
    coverage.resize(static_cast<std::size_t>(kAtlasSize) * height);
    coverage.shrink_to_fit();

    const Vec2 texel(1.0f / static_cast<float>(kAtlasSize), 1.0f / static_cast<float>(height));
    for (std::size_t r = 0; r < kRanges.size(); ++r)
        for (int i = 0; i < kRanges[r].count; ++i) {
            const stbtt_packedchar& c = packed[r][static_cast<std::size_t>(i)];
            const auto codePoint = static_cast<char32_t>(kRanges[r].first + i);
            // Characters the face lacks would draw its empty box; they fall back to '?' instead.
            if (stbtt_FindGlyphIndex(&info, static_cast<int>(codePoint)) == 0) continue;
            atlas->glyphs_[codePoint] = Glyph{
                {c.xoff, c.yoff}, {c.xoff2, c.yoff2}, Vec2(c.x0, c.y0) * texel, Vec2(c.x1, c.y1) * texel, c.xadvance};
        }
    if (auto q = atlas->glyphs_.find(U'?'); q != atlas->glyphs_.end()) atlas->missing_ = q->second;

    Bitmap& bitmap = atlas->bitmap_;
    bitmap.width = kAtlasSize;
    bitmap.height = height;
    // Glyphs are white with coverage in alpha: one byte a pixel holds all of it.
    bitmap.format = PixelFormat::Coverage;
    bitmap.pixels = std::move(coverage);
    bitmap.version = 1;
    return atlas;
}

const Glyph& FontAtlas::glyph(char32_t codePoint) const {
    const auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? missing_ : it->second;
}

}  // namespace sl
