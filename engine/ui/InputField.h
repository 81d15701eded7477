#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Signal.h"
#include "engine/ui/ObjectLink.h"
#include "engine/ui/PointerTarget.h"

namespace engine {
class Renderer;
}

namespace engine::ui {

class CanvasRoot;
class Text;

enum class ContentType { Standard, Integer, Decimal, Email, Alphanumeric };

enum class UiKey { Backspace, Enter, Tab, Escape };

// A one-line text entry. A click focuses it (one field at a time has the
// keyboard); typed text passes the content type's filter and the character
// limit (in characters, not bytes); Enter, Tab, Escape or a press elsewhere
// ends the edit. The caret stays at the end of the text. The text shows in the
// text child; the placeholder child shows while the text is empty.
class InputField : public PointerTarget {
public:
    const std::string& Value() const { return text_; }
    // Replaces the text (filtered and cut to the limit like typing).
    void SetText(std::string_view text);
    std::string PlaceholderText() const;
    void SetPlaceholderText(std::string text);

    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    // 0 = no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit < 0 ? 0 : limit; }

    void SetTextComponent(Text* text);
    void SetPlaceholder(GameObject* placeholder);

    Signal<const std::string&>& OnValueChanged() { return onValueChanged_; }
    Signal<const std::string&>& OnEndEdit() { return onEndEdit_; }
    // The start of an edit (the field took the keyboard).
    Signal<>& OnSelect() { return onSelect_; }

    bool IsFocused() const { return Focused() == this; }
    void BeginEdit();
    void EndEdit();
    // Typed text, from the keyboard while focused.
    void InsertText(std::string_view utf8);
    void PressKey(UiKey key);

    // The focused field, if any.
    static InputField* Focused();
    // Told when a field takes (true) or gives up (false) the keyboard; the
    // window layer starts and stops text input with it.
    static void SetKeyboardHook(std::function<void(bool)> hook);

    // The caret, blinking on the given clock, at the end of the shown text.
    void DrawCaret(Renderer& renderer, const CanvasRoot& canvas, double now, float alpha) const;

    // Listeners stay with the original; a copy binds its own.
    void CopySettings(const InputField& other);

    void Awake() override;
    void OnDisable() override { EndEdit(); }
    void OnPointerClick(const PointerEvent& event) override;

    // Whether one more character fits the content type after `current`.
    static bool Accepts(ContentType type, std::string_view current, std::string_view character);

private:
    void ShowText();
    void ChangeText(std::string text);
    Text* Label() const;

    std::string text_;
    ContentType contentType_ = ContentType::Standard;
    int characterLimit_ = 0;
    ObjectLink textObject_;
    ObjectLink placeholder_;
    Signal<const std::string&> onValueChanged_;
    Signal<const std::string&> onEndEdit_;
    Signal<> onSelect_;
};

}  // namespace engine::ui
