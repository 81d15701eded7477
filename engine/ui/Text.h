#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A label: UTF-8 text in a font slot, size, colour and alignment, with line
// breaks at '\n', wrapping or overflow, and <color=..> tags when rich.
class Text : public Graphic {
public:
    const std::string& Value() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    const TextStyle& Style() const { return style_; }
    const std::string& Font() const { return style_.font; }
    void SetFont(std::string slot) { style_.font = std::move(slot); }
    float FontSize() const { return style_.size; }
    void SetFontSize(float size) { style_.size = size; }
    void SetLineSpacing(float spacing) { style_.lineSpacing = spacing; }
    bool RichText() const { return style_.richText; }
    void SetRichText(bool rich) { style_.richText = rich; }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    HorizontalOverflow GetHorizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalOverflow overflow) { horizontal_ = overflow; }
    VerticalOverflow GetVerticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalOverflow overflow) { vertical_ = overflow; }

    // The size the text wants (widest line x all lines), wrapping at maxWidth.
    // Measured by the renderer; without one, estimated from the font size
    // (half an em per character, 1.2 em per line) so headless layouts still work.
    Vec2 PreferredSize(float maxWidth = Renderer::kNoWrap) const;
    float PreferredWidth() const { return PreferredSize().x; }
    // Resizes the rectangle to the preferred size (an automatic size fitter).
    void FitToContent(bool width, bool height);

    void Draw(Renderer& renderer, const DrawPlace& place) override;
    void CopySettings(const Text& other) {
        CopyGraphic(other);
        text_ = other.text_;
        style_ = other.style_;
        alignment_ = other.alignment_;
        horizontal_ = other.horizontal_;
        vertical_ = other.vertical_;
    }

private:
    std::string text_;
    TextStyle style_;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    HorizontalOverflow horizontal_ = HorizontalOverflow::Wrap;
    VerticalOverflow vertical_ = VerticalOverflow::Overflow;
};

}  // namespace engine::ui
