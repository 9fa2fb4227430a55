/*
 * Holds one line of UTF-8 text, edits it at its end and draws it with a caret. Text from the bound
 * field, setText() and insert() passes the same isTypable() check and is cut to whole code points
 * at the limit. Edits that alter the text end in changed(), which hands the new text to the
 * onValueChanged_ calls; the clean-up in awake() and a cut by setCharacterLimit() call nothing.
 */
#include "platform/ui/UiInputField.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace sl {

namespace {

constexpr float kPadding = 28.0f;  // reference pixels between the field's edge and its text, clear of round corners

/// Typed text a one-line field accepts: well-formed UTF-8 with no control characters.
bool isTypable(std::string_view text) {
    // Checked over the whole string, so one tab or line break refuses everything passed in with
    // it.
    if (!utf8::isValid(text)) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of a multi-byte character are negative and would pass
        // for control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

}  // namespace

void UiInputField::describe(ClassBuilder<UiInputField>& c) {
    c.field("text", &UiInputField::text_);
    c.field("characterLimit", &UiInputField::characterLimit_);
    c.field("placeholder", &UiInputField::placeholder_);
    c.field("fontSize", &UiInputField::fontSize_);
    c.field("textColor", &UiInputField::textColor_);
    c.field("placeholderColor", &UiInputField::placeholderColor_);
    c.field("editOnEnable", &UiInputField::editOnEnable_);
    c.field<bool>("interactable", &UiInputField::interactable_);
    c.field("onValueChanged", &UiInputField::onValueChanged_);
    c.field("onEndEdit", &UiInputField::onEndEdit_);
    c.field("onSubmit", &UiInputField::onSubmit_);
    c.op<bool, const std::string&>("SetText", &UiInputField::setText);
}

void UiInputField::awake() {
    // Comes before the limit is applied, so that the cut below works on well-formed text.
    if (!isTypable(text_)) {
        Log::warning("ui: " + gameObject().path() + " starts with text a one-line field cannot hold; cleared");
        text_.clear();
    }
    setCharacterLimit(characterLimit_);
}

void UiInputField::onEnable() {
    if (!editOnEnable_) return;
    if (UiSystem* ui = engine().service<UiSystem>()) ui->edit(*this);
}

void UiInputField::setCharacterLimit(int limit) {
    // Negative limits become 0, which means no limit.
    characterLimit_ = std::max(limit, 0);
    if (characterLimit_ > 0) text_.resize(utf8::prefix(text_, static_cast<std::size_t>(characterLimit_)).size());
}

bool UiInputField::setText(const std::string& text) {
    if (!isTypable(text)) return false;
    const std::string_view kept =
        characterLimit_ > 0 ? utf8::prefix(text, static_cast<std::size_t>(characterLimit_)) : std::string_view(text);
    // Compared after the cut: with a limit of 3 and "abc" held, setting "abcd" succeeds without a
    // call. This also lets an onValueChanged_ call set the same text again without looping.
    if (kept == text_) return true;
    text_ = kept;
    changed();
    return true;
}

bool UiInputField::insert(std::string_view typed) {
    if (typed.empty() || !isTypable(typed)) return false;
    std::string_view taken = typed;
    if (characterLimit_ > 0) {
        const std::size_t used = utf8::codePointCount(text_);
        const auto limit = static_cast<std::size_t>(characterLimit_);
        if (used >= limit) return false;
        // Takes what still fits: with a limit of 5 and 3 characters held, typing 4 keeps the first
        // 2 and returns true.
        taken = utf8::prefix(typed, limit - used);
    }
    text_ += taken;
    changed();
    return true;
}

bool UiInputField::deleteBackward() {
    if (!utf8::popBack(text_)) return false;
    changed();
    return true;
}

void UiInputField::endEdit() {
    invokeAll(onEndEdit_, text_);
}

void UiInputField::submit() {
    invokeAll(onSubmit_);
}

void UiInputField::changed() {
    invokeAll(onValueChanged_, text_);
}

void UiInputField::draw(const UiBox& box, UiDrawContext& context) {
    const FontAtlas* font = context.fonts.face(false);
    if (!font) return;
    const float padding = kPadding * context.scale;
    // Only the sides are padded; the full height stays available for centring the text vertically.
    const UiBox inner{box.min + Vec2(padding, 0.0f), box.max - Vec2(padding, 0.0f)};
    const bool empty = text_.empty();
    const TextStyle style{fontSize_ * context.scale, empty ? placeholderColor_ : textColor_, HorizontalAlignment::Left,
                          VerticalAlignment::Middle, false};
    context.text.append(empty ? placeholder_ : text_, *font, style, inner, context.out.quads);
    if (!focused()) return;
    // The caret follows the typed text, not the placeholder, so in an empty field it stands at the
    // left edge of the text area.
    const float caretX = inner.min.x + (empty ? 0.0f : TextLayout::width(text_, *font, style.pixelSize));
    const float caretHalfHeight = style.pixelSize * 0.5f;
    const float middle = box.center().y;
    context.out.quads.push_back(colourQuad({caretX, middle - caretHalfHeight},
                                           {caretX + std::max(2.0f * context.scale, 1.0f), middle + caretHalfHeight},
                                           textColor_));
}

}  // namespace sl
