#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "platform/ui/FontLibrary.hpp"

namespace sl::test {
namespace {

// The pixel rectangle of a glyph in its atlas, from its texture coordinates.
struct PixelBox {
    int x0, y0, x1, y1;
    auto operator<=>(const PixelBox&) const = default;
};

PixelBox boxOf(const Glyph& g, const Bitmap& atlas) {
    return {static_cast<int>(std::lround(g.uvMin.x * atlas.width)),
            static_cast<int>(std::lround(g.uvMin.y * atlas.height)),
            static_cast<int>(std::lround(g.uvMax.x * atlas.width)),
            static_cast<int>(std::lround(g.uvMax.y * atlas.height))};
}

long inkIn(const Bitmap& atlas, const PixelBox& b) {
    long ink = 0;
    for (int y = std::max(b.y0, 0); y < std::min(b.y1, atlas.height); ++y)
        for (int x = std::max(b.x0, 0); x < std::min(b.x1, atlas.width); ++x)
            ink += atlas.pixels[static_cast<std::size_t>(y) * atlas.width + x];
    return ink;
}

// The atlas is cut to the rows its glyphs use: a cut through a glyph, or texture coordinates
// scaled by the uncut height, leaves a box below the atlas, ink across a box's edge or an empty box.
TEST(FontAtlasTest, EveryGlyphBoxHoldsAWholeInkedGlyph) {
    const struct {
        bool bold;
        std::u32string_view letters;
    } faces[] = {
        {false, U"AWgjQ@%\u00C6\u00DF\u03A9\u0416\u044F\u20AC"},
        {true, U"STRIKELINE\u00E5\u03BB\u0414\u2020"},
    };
    for (const auto& face : faces) {
        SCOPED_TRACE(face.bold ? "bold" : "regular");
        FontLibrary fonts;
        const FontAtlas* atlas = fonts.face(face.bold);
        if (!atlas) GTEST_SKIP() << "the DejaVu faces are not installed";
        const Bitmap& bitmap = atlas->bitmap();
        ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(bitmap.width) * bitmap.height);

        for (char32_t c : face.letters) {
            SCOPED_TRACE(static_cast<unsigned>(c));
            EXPECT_NE(&atlas->glyph(c), &atlas->glyph(U'\uFFFF')) << "the face lacks a character it has";
            EXPECT_GT(inkIn(bitmap, boxOf(atlas->glyph(c), bitmap)), 0);
        }

        std::set<PixelBox> boxes;
        for (char32_t c = 0x20; c < 0x2100; ++c)
            boxes.insert(boxOf(atlas->glyph(c), bitmap));
        for (const PixelBox& b : boxes) {
            EXPECT_LE(b.y1, bitmap.height) << "a glyph reaches below the atlas";
            // The packer leaves a pixel free around each glyph: ink there means the box is misplaced.
            const PixelBox ring{b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
            EXPECT_EQ(inkIn(bitmap, ring), inkIn(bitmap, b)) << "ink around the box at " << b.x0 << ", " << b.y0;
        }
    }
}

}  // namespace
}  // namespace sl::test
