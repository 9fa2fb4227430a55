/*
 * Tests text entry from the bytes up: first the UTF-8 helpers, then an input field that takes
 * typed text through the UI system. The field receives text and backspaces while it has the focus,
 * which a tap gives and a submit, a press elsewhere or hiding the field takes away. Changes and
 * the end of an edit both reach the sink, so the journal shows their order as well as their
 * content. Limits and deletion work on whole code points, and a piece of text that is malformed or
 * holds a control character is refused as a unit.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/ui/UiInputField.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "platform/ui/Utf8.hpp"

namespace sl::test {
namespace {

using Kind = PointerEvent::Kind;

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
    // Compared for valid text only; the malformed cases carry a 0 that is not checked.
    std::size_t codePoints;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, WellFormedTextIsCountedByCodePointAndMalformedTextIsRefused) {
    const Utf8Case& c = GetParam();
    EXPECT_EQ(utf8::isValid(c.text), c.valid);
    if (c.valid) {
        EXPECT_EQ(utf8::codePointCount(c.text), c.codePoints);
    }
}

// The malformed cases each break a different rule. C0 AF spells the slash, U+002F, in two bytes
// where one is enough; ED A0 80 would be the surrogate U+D800; F4 90 80 80 would be U+110000, one
// past the last code point, U+10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Test,
    ::testing::Values(Utf8Case{"Ascii", "Sniper", true, 6}, Utf8Case{"TwoByte", "J\xC3\xBCrgen", true, 6},  // Jürgen
                      Utf8Case{"ThreeByte", "\xE6\x97\xA5\xE6\x9C\xAC", true, 2},                           // 日本
                      Utf8Case{"FourByte", "\xF0\x9F\x8E\xAF!", true, 2},  // a dart emoji
                      Utf8Case{"LoneContinuation", "a\x80", false, 0}, Utf8Case{"CutShort", "\xE6\x97", false, 0},
                      Utf8Case{"Overlong", "\xC0\xAF", false, 0}, Utf8Case{"Surrogate", "\xED\xA0\x80", false, 0},
                      Utf8Case{"PastUnicode", "\xF4\x90\x80\x80", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A name field of at most five characters and an OK button beside it.
class UiInputFieldTest : public UiTest {
protected:
    UiInputFieldTest() {
        field_.setCharacterLimit(5);
        // Without an argument of its own this call receives the field's text, while the next one
        // has a fixed text. That lets the journal tell a change from the end of an edit, although
        // both use TakeText.
        field_.addOnValueChanged(call("TakeText"));
        field_.addOnEndEdit(call("TakeText", std::string("end edit")));
    }
    /// Focuses the field with a tap.
    void tapField() {
        send(Kind::Down, centerOf(field_), 1, true);
        send(Kind::Up, centerOf(field_), 1, true);
    }

    // The field and the button are built before the constructor's body runs, which is why the body
    // can already use field_. The base class has set up the engine and the canvas by then.
    UiInputField& field_ = engine_.addBehaviour<UiInputField>(placed("Name", {100, 100}, {600, 80}));
    UiButton& ok_ = button("Ok", {800, 100}, {200, 80});
};

TEST_F(UiInputFieldTest, TextGoesToTheFieldOnlyWhileItHasTheFocus) {
    ui_.textInput("ignored");
    EXPECT_FALSE(ui_.wantsTextInput());
    tapField();
    EXPECT_TRUE(ui_.wantsTextInput());
    EXPECT_TRUE(field_.focused());
    ui_.textInput("Ann");
    EXPECT_EQ(field_.text(), "Ann");

    // A tap on the button ends the edit and still clicks the button.
    ui_.pressAt(centerOf(ok_));
    EXPECT_FALSE(ui_.wantsTextInput());
    ui_.textInput("x");
    EXPECT_EQ(field_.text(), "Ann");
    // The edit ends before the button's click is reported. The text sent without the focus, before
    // and after, left no entry.
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"Ann\")", "Sink.TakeText(\"end edit\")", "Sink.TakeText(\"Ok\")"}));
}

TEST_F(UiInputFieldTest, TheLimitCountsCharactersNotBytes) {
    tapField();
    ui_.textInput("J\xC3\xBCr");                 // Jür: three characters in four bytes
    // Three of the five places are taken, so the two ideographs go in and the exclamation mark is
    // dropped. The text is then five characters but 4 + 6 = 10 bytes long.
    ui_.textInput("\xE6\x97\xA5\xE6\x9C\xAC!");  // 日本! : only two more fit
    EXPECT_EQ(field_.text(), "J\xC3\xBCr\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(utf8::codePointCount(field_.text()), 5u);
    // The field is full, so this changes nothing.
    ui_.textInput("z");
    EXPECT_EQ(utf8::codePointCount(field_.text()), 5u);

    // Backspace takes whole characters: the three-byte 本, then the three-byte 日.
    ui_.backspace();
    EXPECT_EQ(field_.text(), "J\xC3\xBCr\xE6\x97\xA5");
    ui_.backspace();
    ui_.backspace();
    // Two backspaces since the last check: one took the remaining ideograph, the other the r. The
    // next one removes both bytes of the ü together.
    EXPECT_EQ(field_.text(), "J\xC3\xBC");
    ui_.backspace();
    EXPECT_EQ(field_.text(), "J");
}

TEST_F(UiInputFieldTest, MalformedOrControlTextIsRefusedWhole) {
    tapField();
    ui_.textInput("ab");
    // Drops the report of "ab", so that the empty journal below speaks for the refused text alone.
    calls();
    LogCapture log;
    // The leading c is valid by itself but must not get in, since the text is taken or refused as
    // a whole.
    ui_.textInput("c\xC3");  // cut off mid-character
    ui_.textInput("d\ne");
    EXPECT_EQ(field_.text(), "ab");
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(log.contains("not valid UTF-8"));
    // Setting the text from code obeys the same rule: it returns false and keeps the old text.
    EXPECT_FALSE(field_.setText("bad\xFF"));
    EXPECT_EQ(field_.text(), "ab");
}

TEST_F(UiInputFieldTest, SubmitEndsTheEditAndAHiddenFieldTakesNoText) {
    tapField();
    ui_.textInput("Bo");
    EXPECT_TRUE(ui_.navigate(UiNavigation::Submit));
    EXPECT_FALSE(ui_.wantsTextInput());
    EXPECT_EQ(calls(), (Calls{"Sink.TakeText(\"Bo\")", "Sink.TakeText(\"end edit\")"}));

    tapField();
    // Hidden without a submit or a tap elsewhere: the field still had the focus from the tap just
    // before.
    field_.gameObject().setActive(false);
    EXPECT_FALSE(ui_.wantsTextInput());
    ui_.textInput("x");
    ui_.backspace();
    field_.gameObject().setActive(true);
    EXPECT_EQ(field_.text(), "Bo");
}

}  // namespace
}  // namespace sl::test
