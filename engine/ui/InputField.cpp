/*
 * Keeps one line of filtered UTF-8 text, mirrors it into linked child objects and gives the
 * keyboard to one field at a time. SetText, InsertText and Backspace all end in ChangeText, which
 * stores, shows and announces the text only when it differs. Focus is a single handle shared by
 * the fields; BeginEdit and EndEdit move it and tell the keyboard hook. Awake settles the object
 * links, so text set earlier is shown again there.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// A function-local static is built on the first call, so it does not depend on the initialisation
// order of other source files.
Handle<InputField>& FocusedHandle() {
    static Handle<InputField> focused;
    return focused;
}

std::function<void(bool)>& KeyboardHook() {
    static std::function<void(bool)> hook;
    return hook;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Judges one character against the text before it, so unfinished input such as "a@" passes. A
// second '@' is refused, and a '.' may not come first or directly follow another '.' or the '@'.
bool AcceptsEmail(std::string_view current, char c) {
    static constexpr std::string_view kSpecials = "!#$%&'*+-/=?^_`{|}~";
    if (IsDigit(c) || IsAsciiLetter(c) || kSpecials.find(c) != std::string_view::npos) {
        return true;
    }
    if (c == '@') {
        return current.find('@') == std::string_view::npos;
    }
    if (c == '.') {
        return !current.empty() && current.back() != '.' && current.back() != '@';
    }
    return false;
}

}  // namespace

bool InputField::Accepts(ContentType type, std::string_view current, std::string_view character) {
    if (character.empty()) {
        return false;
    }
    // Where plain char is signed, a lone byte from 0x80 up would be negative and count as a
    // control character without this cast.
    unsigned char lead = static_cast<unsigned char>(character.front());
    if (character.size() == 1 && (lead < 0x20 || lead == 0x7F)) {
        return false;  // control characters, line breaks included: the field is one line
    }
    if (type == ContentType::Standard) {
        return true;
    }
    if (character.size() != 1) {
        return false;  // every other type is ASCII
    }
    char c = character.front();
    switch (type) {
        case ContentType::Integer:
            return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::Decimal:
            // With "1.5.2" the second '.' is refused and the result is "1.52". A lone "-" or "."
            // passes, so the value need not parse as a number.
            return IsDigit(c) || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string_view::npos);
        case ContentType::Email:
            return AcceptsEmail(current, c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Standard:
            break;
    }
    return true;
}

void InputField::Awake() {
    // Resolving comes first: it turns paths left by CopySettings into objects under this owner.
    // Only a link still unset afterwards falls back to the child with the default name.
    textObject_.Resolve(Owner());
    placeholder_.Resolve(Owner());
    if (!textObject_.IsSet()) {
        textObject_.Set(Owner().FindChild("text"));
    }
    if (!placeholder_.IsSet()) {
        placeholder_.Set(Owner().FindChild("placeholder"));
    }
    ShowText();
}

// Writes the fields directly, so no signal fires. The links may only be pending paths at this
// point; Awake resolves them and shows the text.
void InputField::CopySettings(const InputField& other) {
    SetInteractable(other.Interactable());
    text_ = other.text_;
    contentType_ = other.contentType_;
    characterLimit_ = other.characterLimit_;
    textObject_.CopyFrom(other.textObject_, other.Owner());
    placeholder_.CopyFrom(other.placeholder_, other.Owner());
}

Text* InputField::Label() const {
    GameObject* object = textObject_.Get();
    return object ? object->GetComponent<Text>() : nullptr;
}

void InputField::SetTextComponent(Text* text) {
    textObject_.Set(text ? &text->Owner() : nullptr);
    ShowText();
}

void InputField::SetPlaceholder(GameObject* placeholder) {
    placeholder_.Set(placeholder);
    ShowText();
}

std::string InputField::PlaceholderText() const {
    if (GameObject* placeholder = placeholder_.Get()) {
        if (auto* text = placeholder->GetComponent<Text>()) {
            return text->Value();
        }
    }
    return {};
}

void InputField::SetPlaceholderText(std::string text) {
    if (GameObject* placeholder = placeholder_.Get()) {
        if (auto* label = placeholder->GetComponent<Text>()) {
            label->SetText(std::move(text));
        }
    }
}

// Each character is checked against what was accepted so far, and refused ones do not count
// towards the limit. An Integer field with limit 3 turns "1a234" into "123".
void InputField::SetText(std::string_view text) {
    std::string accepted;
    std::size_t count = 0;
    for (std::string_view point : Utf8::Split(text)) {
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) {
            break;
        }
        if (Accepts(contentType_, accepted, point)) {
            accepted += point;
            ++count;
        }
    }
    ChangeText(std::move(accepted));
}

// Appends to the current text and emits at most one change for the whole string. If the text
// already reaches a limit that was lowered later, nothing is added and nothing is cut.
void InputField::InsertText(std::string_view utf8) {
    std::string next = text_;
    std::size_t count = Utf8::Length(next);
    for (std::string_view point : Utf8::Split(utf8)) {
        if (characterLimit_ > 0 && count >= static_cast<std::size_t>(characterLimit_)) {
            break;
        }
        if (Accepts(contentType_, next, point)) {
            next += point;
            ++count;
        }
    }
    ChangeText(std::move(next));
}

void InputField::PressKey(UiKey key) {
    if (!IsFocused()) {
        return;
    }
    if (key == UiKey::Backspace) {
        ChangeText(Utf8::DropLast(text_));
    } else {
        // Enter, Tab and Escape end the edit alike; Escape keeps what was typed.
        EndEdit();
    }
}

void InputField::ChangeText(std::string text) {
    // Equal text stops here, so a listener that sets the same value again does not cause another
    // round of signals.
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    ShowText();
    onValueChanged_.Emit(text_);
}

void InputField::ShowText() {
    if (Text* label = Label()) {
        label->SetText(text_);
    }
    if (GameObject* placeholder = placeholder_.Get()) {
        placeholder->SetActive(text_.empty());
    }
}

InputField* InputField::Focused() { return FocusedHandle().Get(); }

void InputField::SetKeyboardHook(std::function<void(bool)> hook) { KeyboardHook() = std::move(hook); }

void InputField::BeginEdit() {
    if (IsFocused()) {
        return;
    }
    if (InputField* other = Focused()) {
        // The other field must end before the handle moves: EndEdit returns at once for a field
        // without focus, which would skip its hook call and its end signal.
        other->EndEdit();
    }
    FocusedHandle() = GetHandle<InputField>();
    if (KeyboardHook()) {
        KeyboardHook()(true);
    }
    onSelect_.Emit();
}

void InputField::EndEdit() {
    if (!IsFocused()) {
        return;
    }
    // Cleared before the hook and the signal run, so their code sees the field as unfocused and a
    // nested EndEdit does nothing.
    FocusedHandle() = {};
    if (KeyboardHook()) {
        KeyboardHook()(false);
    }
    onEndEdit_.Emit(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractive()) {
        BeginEdit();
    }
}

void InputField::DrawCaret(Renderer& renderer, const CanvasRoot& canvas, double now, float alpha) const {
    // Drawn in the first half of each second: at 3.2 the remainder 0.2 shows the caret, at 3.7 it
    // is hidden.
    if (!IsFocused() || std::fmod(now, 1.0) >= 0.5) {
        return;
    }
    Text* label = Label();
    const GameObject& host = label ? label->Owner() : Owner();
    Placement placement = RectLayout::PlacementOf(host);
    Rect area = placement.CanvasRect();
    // The label's letters follow its box's scale (Text::Draw); so does the caret.
    float scale = std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
    // Without a label the field's own box sets the height: 40 high gives a caret of 24 at the left
    // edge.
    float size = label ? label->FontSize() * scale : area.height * 0.6f;
    float width = label ? label->PreferredSize().x * scale : 0;
    float x = area.x + width;
    if (label) {
        switch (label->Alignment()) {
            case TextAnchor::UpperCenter:
            case TextAnchor::MiddleCenter:
            case TextAnchor::LowerCenter:
                // Centred text ends half its width past the middle: a box at x 10, 200 wide, with
                // text 60 wide gives 10 + 130 = 140.
                x = area.x + (area.width + width) / 2;
                break;
            case TextAnchor::UpperRight:
            case TextAnchor::MiddleRight:
            case TextAnchor::LowerRight:
                x = area.Right();
                break;
            default:
                break;
        }
    }
    Rect caret{x, area.y + (area.height - size) / 2, 3, size};
    Color color = label ? label->GetColor() : Color{0, 0, 0, 1};
    color.a *= alpha;
    renderer.DrawRect(canvas.ToDrawSpace(caret), color);
}

}  // namespace engine::ui
