#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.hpp"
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

// The search passes over a folder that is not there and a pipe by the face's name (which would
// block a reader), and takes the face from the first folder that holds it as a file.
TEST(FontLibraryTest, TheSearchSkipsMissingFoldersAndFilesThatAreNoFiles) {
    std::string installed;
    for (const std::string& folder : FontLibrary::defaultSearchPath())
        if (std::filesystem::is_regular_file(folder + "/DejaVuSans.ttf")) installed = folder;
    if (installed.empty()) GTEST_SKIP() << "the DejaVu faces are not installed";
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sl-font-search-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    ASSERT_EQ(mkfifo((scratch / "DejaVuSans.ttf").c_str(), 0600), 0);
    const std::string missing = (scratch / "no-such-folder").string();

    const struct {
        const char* what;
        std::vector<std::string> searchPath;
        bool found;
    } cases[] = {
        {"a pipe and a missing folder before the faces", {missing, scratch.string(), installed}, true},
        {"only a pipe and a missing folder", {missing, scratch.string()}, false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        FontLibrary fonts(c.searchPath);
        EXPECT_EQ(fonts.face(false) != nullptr, c.found) << c.what;
        EXPECT_EQ(log.contains("DejaVuSans.ttf not found in"), !c.found) << c.what;
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace sl::test
