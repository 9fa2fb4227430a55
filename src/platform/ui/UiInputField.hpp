#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/OperationCall.hpp"
#include "platform/data/ClassBuilder.hpp"
#include "platform/ui/UiSelectable.hpp"

namespace sl {

/// One line of text the player types. Text arrives as UTF-8 while the field has the focus; at most
/// `characterLimit` characters (code points; 0: no limit) are kept. Each change calls
/// `onValueChanged`, and losing the focus calls `onEndEdit`, both with the text as a string; Enter
/// while editing then calls `onSubmit`. It shows the text (or the placeholder while empty) and,
/// while focused, a caret.
class UiInputField final : public UiSelectable {
public:
    static constexpr std::string_view kClassName = "InputField";
    static void describe(ClassBuilder<UiInputField>& c);

    const std::string& text() const { return text_; }
    /// Replaces the text, cut to the limit; false (and nothing changed) for text that is not
    /// well-formed UTF-8 or holds control characters.
    bool setText(const std::string& text);
    /// Appends typed text, as much as the limit allows; false when nothing could be taken.
    bool insert(std::string_view typed);
    /// Removes the last character; false when the text was empty.
    bool deleteBackward();
    /// The end of an edit: calls `onEndEdit` with the text.
    void endEdit();
    /// Adds a call to `onValueChanged`.
    void addOnValueChanged(OperationCall call) { onValueChanged_.push_back(std::move(call)); }
    /// Adds a call to `onEndEdit`.
    void addOnEndEdit(OperationCall call) { onEndEdit_.push_back(std::move(call)); }
    /// At most `limit` characters from now on (0: no limit); longer text is cut silently.
    void setCharacterLimit(int limit);

    /// Enter while editing: calls `onSubmit` (a tap elsewhere only ends the edit).
    void submit() override;
    void draw(const UiBox& box, UiDrawContext& context) override;

protected:
    void awake() override;
    void onEnable() override;

private:
    void changed();

    std::string text_;
    int characterLimit_ = 0;
    std::string placeholder_;
    float fontSize_ = 36.0f;
    Vec4 textColor_{1.0f};
    Vec4 placeholderColor_{1.0f, 1.0f, 1.0f, 0.5f};
    bool editOnEnable_ = false;  ///< takes the typing as soon as it shows (a prompt that asks for a name)
    std::vector<OperationCall> onValueChanged_;
    std::vector<OperationCall> onEndEdit_;
    std::vector<OperationCall> onSubmit_;  ///< Enter pressed while editing (not a tap elsewhere)
};

}  // namespace sl
