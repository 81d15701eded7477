#pragma once

#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite from an atlas (assets/art/<atlas>/<name>), tinted; drawn whole
// (simple), in nine slices (sliced) or in part (filled, with amount, method
// and origin). Without a sprite it is a solid rectangle of its colour.
class Image : public Graphic {
public:
    const std::string& Atlas() const { return atlas_; }
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string atlas, std::string sprite) {
        atlas_ = std::move(atlas);
        sprite_ = std::move(sprite);
    }
    bool HasSprite() const { return !sprite_.empty(); }
    // A sprite shown instead of the own one (a button's state swap); empty = none.
    void SetOverrideSprite(std::string atlas, std::string sprite);
    void ClearOverrideSprite() { overrideSprite_.clear(); }

    SpriteMode Mode() const { return mode_; }
    void SetMode(SpriteMode mode) { mode_ = mode; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    void SetBorder(std::optional<SpriteBorder> border) { border_ = border; }
    void SetFillCenter(bool fill) { fillCenter_ = fill; }
    bool Greyscale() const { return greyscale_; }
    void SetGreyscale(bool grey) { greyscale_ = grey; }
    void SetFlip(bool x, bool y) {
        flipX_ = x;
        flipY_ = y;
    }

    // Sizes the rectangle to the sprite's native size; false (size unchanged)
    // when there is no renderer or the sprite does not exist.
    bool SetNativeSize();

    void Draw(Renderer& renderer, const DrawPlace& place) override;
    // Takes every setting of another image (for copies of a tree).
    void CopySettings(const Image& other);

private:
    std::string atlas_;
    std::string sprite_;
    std::string overrideAtlas_;
    std::string overrideSprite_;
    SpriteMode mode_ = SpriteMode::Simple;
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    std::optional<SpriteBorder> border_;
    bool fillCenter_ = true;
    bool greyscale_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine::ui
