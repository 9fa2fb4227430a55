/*
 * Lays text out in two passes: `breakLines` cuts it into byte ranges with their widths in window
 * pixels, then `append` aligns the block and walks each range again to place glyph quads along a
 * pen. Both passes add up the same font advances at the same scale, so alignment by the measured
 * width agrees with where the glyphs land. `lines_` carries the ranges from one pass to the other.
 */
#include "platform/ui/TextLayout.hpp"

#include <algorithm>

#include "platform/ui/Utf8.hpp"

namespace sl {

namespace {

// Moves `pos` past the character it reads, which is what ends the callers' loops; bytes that do
// not decode count as '?'.
char32_t codePointAt(std::string_view text, std::size_t& pos) {
    return utf8::next(text, pos).value_or(U'?');
}

float advanceOf(std::string_view text, std::size_t begin, std::size_t end, const FontAtlas& font) {
    float advance = 0.0f;
    for (std::size_t pos = begin; pos < end;)
        advance += font.glyph(codePointAt(text, pos)).advance;
    return advance;
}

}  // namespace

float TextLayout::width(std::string_view text, const FontAtlas& font, float pixelSize) {
    return advanceOf(text, 0, text.size(), font) * pixelSize / font.bakedHeight();
}

void TextLayout::breakLines(std::string_view text, const FontAtlas& font, float scale, float maxWidth, bool wrap) {
    lines_.clear();
    std::size_t lineBegin = 0;
    // `<=` keeps the empty line after a final newline: "a\n" gives the ranges 0-1 and 2-2.
    while (lineBegin <= text.size()) {
        const std::size_t newline = std::min(text.find('\n', lineBegin), text.size());
        // Greedy: take words while the line still fits; a word longer than the box gets a line of its own.
        std::size_t begin = lineBegin;
        while (true) {
            std::size_t end = newline;
            float width = advanceOf(text, begin, end, font) * scale;
            if (wrap && width > maxWidth) {
                std::size_t fitEnd = begin;
                // With 10 pixels a character and 50 to fill, "aa bb cc" fits up to the space at 5,
                // so the lines are "aa bb" and "cc".
                for (std::size_t space = text.find(' ', begin); space < newline; space = text.find(' ', space + 1)) {
                    if (advanceOf(text, begin, space, font) * scale > maxWidth) break;
                    fitEnd = space;
                }
                // Searching from `begin + 1` passes over a space at `begin` itself, so the line
                // takes at least one byte and the loop moves on.
                if (fitEnd == begin) fitEnd = std::min(text.find(' ', begin + 1), newline);
                end = fitEnd;
                width = advanceOf(text, begin, end, font) * scale;
            }
            lines_.push_back({begin, end, width});
            if (end >= newline) break;
            begin = end + 1;  // the space that broke the line is not drawn
        }
        lineBegin = newline + 1;
    }
}

void TextLayout::append(std::string_view text, const FontAtlas& font, const TextStyle& style, const UiBox& box,
                        std::vector<UiQuad>& out) {
    if (text.empty() || style.pixelSize <= 0.0f) return;
    const float scale = style.pixelSize / font.bakedHeight();
    breakLines(text, font, scale, box.size().x, style.wrap);

    const float lineHeight = font.lineHeight() * scale;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());
    // The enum order gives 0, 0.5 or 1 of the spare height; a block taller than its box has
    // negative spare, so Middle spills evenly over both edges.
    const float verticalFraction = static_cast<float>(style.vertical) * 0.5f;
    float baseline = box.min.y + (box.size().y - blockHeight) * verticalFraction + font.ascent() * scale;
    const float horizontalFraction = static_cast<float>(style.horizontal) * 0.5f;

    for (const Line& line : lines_) {
        float pen = box.min.x + (box.size().x - line.width) * horizontalFraction;
        for (std::size_t pos = line.begin; pos < line.end;) {
            const Glyph& g = font.glyph(codePointAt(text, pos));
            // A glyph without area yields no quad but still moves the pen.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                UiQuad q;
                q.min = {pen + g.min.x * scale, baseline + g.min.y * scale};
                q.max = {pen + g.max.x * scale, baseline + g.max.y * scale};
                q.color = style.color;
                q.texture = &font.bitmap();
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.push_back(q);
            }
            pen += g.advance * scale;
        }
        baseline += lineHeight;
    }
}

}  // namespace sl
