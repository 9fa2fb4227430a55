/*
 * Holds a text element's string and style, filled from data or setters, and on each draw hands
 * them with a font face to the text builder, which appends to the canvas's quads; empty text or a
 * missing face draws nothing.
 */
#include "platform/ui/UiText.hpp"

namespace sl {

void UiText::describe(ClassBuilder<UiText>& c) {
    c.field("text", &UiText::text_);
    c.field("color", &UiText::color_);
    c.field("fontSize", &UiText::fontSize_);
    c.field("horizontalAlignment", &UiText::horizontalAlignment_);
    c.field("verticalAlignment", &UiText::verticalAlignment_);
    c.field("wrap", &UiText::wrap_);
    c.field("bold", &UiText::bold_);
    c.field("raycastTarget", &UiText::raycastTarget_);
    c.op("SetText", &UiText::setText);
}

void UiText::setAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
    horizontalAlignment_ = horizontal;
    verticalAlignment_ = vertical;
}

void UiText::draw(const UiBox& box, UiDrawContext& context) {
    if (text_.empty()) return;
    const FontAtlas* font = context.fonts.face(bold_);
    if (!font) return;
    // The canvas scale turns reference pixels into drawn ones: 36 at a scale of 1.5 gives 54.
    const TextStyle style{fontSize_ * context.scale, color_, horizontalAlignment_, verticalAlignment_, wrap_};
    context.text.append(text_, *font, style, box, context.out.quads);
}

}  // namespace sl
