/*
 * Checks what an input field keeps of the text it is given, how its events and placeholder follow
 * an edit, and where its caret is drawn. The first tests work on the field directly, opening an
 * edit before they insert text or press keys. The event test goes through UiInput instead, where a
 * press gives the field focus and later text reaches it. The caret tests draw into a recording
 * renderer and read back the rectangle. The keyboard hook and the current renderer are not owned
 * by any one field, so the tests that set them also clear them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiServices.h"
#include "support/CaseNames.h"

namespace {

using engine::GameObject;
using engine::ui::ContentType;
using engine::ui::InputField;
using engine::ui::UiKey;

struct TypingCase {
    const char* name;
    ContentType type;
    const char* typed;
    const char* kept;
};

class ContentTypeCases : public ::testing::TestWithParam<TypingCase> {};

TEST_P(ContentTypeCases, TypingKeepsOnlyWhatTheTypeAllows) {
    GameObject object("field");
    auto& field = object.AddComponent<InputField>();
    field.SetContentType(GetParam().type);
    field.BeginEdit();
    // Each character is a separate insertion, so it is judged against the text kept before it, as
    // in real typing. The loop walks bytes, which suits these ASCII cases; a multi-byte character
    // would be split in pieces.
    for (char c : std::string(GetParam().typed)) {
        field.InsertText(std::string(1, c));
    }
    EXPECT_EQ(field.Value(), GetParam().kept) << "typed " << GetParam().typed;
    field.EndEdit();
}

// In "-12a3-4.5" the first minus leads and stays, while the letter, the second minus and the point
// are dropped, which leaves "-12345". In "a..b@@c.d e" the second dot, the second at and the space
// go. In ".x@.y" one dot would lead the text and the other would follow the at, so neither is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Types, ContentTypeCases,
    ::testing::Values(
        TypingCase{"StandardKeepsEverything", ContentType::Standard, "Ana Li-5!", "Ana Li-5!"},
        TypingCase{"IntegerKeepsDigitsAndALeadingMinus", ContentType::Integer, "-12a3-4.5", "-12345"},
        TypingCase{"DecimalKeepsOnePoint", ContentType::Decimal, "-1.2.3x", "-1.23"},
        TypingCase{"EmailDropsDoubledDotsAtsAndSpaces", ContentType::Email, "a..b@@c.d e", "a.b@c.de"},
        TypingCase{"EmailDropsDotsNextToTheAt", ContentType::Email, ".x@.y", "x@y"},
        TypingCase{"AlphanumericKeepsLettersAndDigits", ContentType::Alphanumeric, "ab_12 C-3", "ab12C3"}),
    testsupport::NameField{});

TEST(InputField, CharacterLimitCountsCharactersNotBytes) {
    GameObject object("field");
    auto& field = object.AddComponent<InputField>();
    field.SetCharacterLimit(3);
    field.BeginEdit();
    // Three characters but seven bytes in UTF-8, since each currency sign takes three; a limit
    // that counted bytes would cut the text inside the first two signs.
    field.InsertText("₹€a");
    // The field is full by now, so this insertion changes nothing.
    field.InsertText("b");
    EXPECT_EQ(field.Value(), "₹€a");
    field.PressKey(UiKey::Backspace);
    EXPECT_EQ(field.Value(), "₹€") << "backspace removes a whole character";
    field.SetText("123456");
    EXPECT_EQ(field.Value(), "123") << "set text is cut to the limit too";
    field.EndEdit();
}

TEST(InputField, SetTextFiltersAndLineBreaksAreRefused) {
    GameObject object("field");
    auto& field = object.AddComponent<InputField>();
    field.SetContentType(ContentType::Integer);
    // The same filter runs without an edit being open. The minus is not at the start here, so it
    // is dropped along with the x.
    field.SetText("12-3x4");
    EXPECT_EQ(field.Value(), "1234");
    field.SetContentType(ContentType::Standard);
    // The newline and the tab are dropped, not turned into spaces, even for the type that keeps
    // all of the typed text in the table above.
    field.SetText("a\nb\tc");
    EXPECT_EQ(field.Value(), "abc");
}

TEST(InputField, EditEventsAndPlaceholderFollowTheText) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& object = uitest::Panel(canvas, "input_name", 100, 100, 400, 80);
    // Both children must exist before the field is added, because it looks for them at that
    // moment.
    auto& label = object.CreateChild("text");
    label.AddComponent<engine::ui::Text>();
    auto& placeholder = object.CreateChild("placeholder");
    placeholder.AddComponent<engine::ui::Text>().SetText("Your name");
    auto& field = object.AddComponent<InputField>();  // finds its children by name on awake
    std::vector<std::string> journal;
    // The three signals write to one journal, so the test can compare their order as well as their
    // arguments.
    field.OnSelect().Connect([&] { journal.push_back("select"); });
    field.OnValueChanged().Connect([&](const std::string& text) { journal.push_back("changed:" + text); });
    field.OnEndEdit().Connect([&](const std::string& text) { journal.push_back("end:" + text); });
    std::vector<bool> keyboard;
    // The hook is static, so it serves every field, and it holds a reference to a local vector. It
    // has to be cleared before this test returns.
    InputField::SetKeyboardHook([&](bool on) { keyboard.push_back(on); });
    engine::ui::UiInput input([&] { return std::vector<GameObject*>{&canvas}; });

    EXPECT_TRUE(placeholder.ActiveSelf());
    EXPECT_EQ(field.PlaceholderText(), "Your name");
    input.TextInput("ignored");  // nothing has the keyboard yet
    // The field covers x 100 to 500 and y 100 to 180, so this point is inside it and (900, 900)
    // further down is outside.
    input.PointerDown({150, 150}, 0);
    input.PointerUp({150, 150}, 0);
    EXPECT_TRUE(field.IsFocused());
    // The two letters arrive in one call and so give one change event, "changed:Jo", not one for
    // each letter.
    input.TextInput("Jo");
    EXPECT_FALSE(placeholder.ActiveSelf());
    EXPECT_EQ(label.GetComponent<engine::ui::Text>()->Value(), "Jo");
    input.PointerDown({900, 900}, 1);  // a press elsewhere ends the edit
    input.PointerUp({900, 900}, 1);
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(journal, (std::vector<std::string>{"select", "changed:Jo", "end:Jo"}));
    EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));

    // Focus is taken a second time so that Enter can be seen to end an edit as well. The journal
    // was compared before this, so these events are not part of it.
    input.PointerDown({150, 150}, 2);
    input.PointerUp({150, 150}, 2);
    input.Key(UiKey::Enter);
    EXPECT_FALSE(field.IsFocused());
    InputField::SetKeyboardHook(nullptr);
}

TEST(InputField, CaretBlinksAfterTheTextWhileFocused) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& object = uitest::Panel(canvas, "input", 100, 100, 400, 80);
    auto& label = uitest::Box(object, "text", 0, 0, 400, 80);
    label.AddComponent<engine::ui::Text>().SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& field = object.AddComponent<InputField>();
    field.SetText("abc");
    uitest::RecordingRenderer renderer;
    auto* root = canvas.GetComponent<engine::ui::CanvasRoot>();
    field.DrawCaret(renderer, *root, 0.1, 1);
    EXPECT_TRUE(renderer.entries.empty()) << "no caret without focus";
    field.BeginEdit();
    field.DrawCaret(renderer, *root, 0.7, 1);
    EXPECT_TRUE(renderer.entries.empty()) << "the caret's off half of the blink";
    // The recording renderer is made the current one just around the draw that should give a
    // caret, and is unset at once because it is a local of this test.
    engine::ui::SetCurrentRenderer(&renderer);
    field.DrawCaret(renderer, *root, 1.2, 1);
    engine::ui::SetCurrentRenderer(nullptr);
    // An assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(renderer.entries.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.entries[0].rect.x, 100 + 30);  // measured 10 units per byte
    field.EndEdit();
}

// A field on a panel scaled to half (a dialog's pop) draws its letters at half size, and the caret follows them.
TEST(InputField, CaretFollowsTheLettersOfAScaledField) {
    GameObject holder("holder");
    auto& canvas = uitest::MakeCanvas(holder);
    auto& panel = uitest::Box(canvas, "panel", 100, 100, 800, 160);
    // The scale is set on the panel, two levels above the label, so the caret has to take in the
    // scale of its ancestors. The panel's left edge stays at x = 100, and three letters of 10
    // units at half size put the caret at 115.
    panel.Local().localScale = {0.5f, 0.5f, 1};
    auto& object = uitest::Panel(panel, "input", 0, 0, 400, 80);
    auto& label = uitest::Box(object, "text", 0, 0, 400, 80);
    label.AddComponent<engine::ui::Text>().SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& field = object.AddComponent<InputField>();
    field.SetText("abc");
    field.BeginEdit();
    uitest::RecordingRenderer renderer;
    engine::ui::SetCurrentRenderer(&renderer);
    field.DrawCaret(renderer, *canvas.GetComponent<engine::ui::CanvasRoot>(), 0.2, 1);
    engine::ui::SetCurrentRenderer(nullptr);
    ASSERT_EQ(renderer.entries.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.entries[0].rect.x, 100 + 15) << "after the half-size text";
    EXPECT_FLOAT_EQ(renderer.entries[0].rect.h, 16) << "as tall as the half-size letters";
    field.EndEdit();
}

}  // namespace
