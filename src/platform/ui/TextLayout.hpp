#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/data/FieldCodec.hpp"
#include "platform/ui/FontAtlas.hpp"
#include "platform/ui/UiBox.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace sl {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

template <>
struct EnumNames<HorizontalAlignment> {
    static constexpr std::array names{"Left", "Center", "Right"};
};
template <>
struct EnumNames<VerticalAlignment> {
    static constexpr std::array names{"Top", "Middle", "Bottom"};
};

/// How a block of text is set in its box.
struct TextStyle {
    float pixelSize = 36.0f;  ///< line height of the face in window pixels
    Vec4 color{1.0f};
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;  ///< break lines between words to keep within the box's width
};

/// Sets UTF-8 text into glyph quads: lines break at '\n' and, when wrapping, between words. Keeps
/// its line buffer from one call to the next so a frame of text allocates nothing once warm.
class TextLayout {
public:
    /// Appends one quad per visible glyph of `text` in `box` to `out`.
    void append(std::string_view text, const FontAtlas& font, const TextStyle& style, const UiBox& box,
                std::vector<UiQuad>& out);
    /// The width of one line of `text` in window pixels at `pixelSize`.
    static float width(std::string_view text, const FontAtlas& font, float pixelSize);

private:
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;
    };
    void breakLines(std::string_view text, const FontAtlas& font, float scale, float maxWidth, bool wrap);

    std::vector<Line> lines_;
};

}  // namespace sl
