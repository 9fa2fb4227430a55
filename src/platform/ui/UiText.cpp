#include "platform/ui/UiText.hpp"

namespace sl {

void UiText::describe(ClassBuilder<UiText>& c) {
    c.field("text", &UiText::text_);
    c.field("color", &UiText::color_);
    c.field("fontSize", &UiText::fontSize_);
    c.op("SetText", &UiText::setText);
}

}  // namespace sl
