/*
 * Keeps an image's sprite settings and turns them into one SpriteDraw per frame. Draw only reads
 * the stored fields, so setters take effect at the next draw.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiServices.h"

namespace engine::ui {

void Image::SetOverrideSprite(std::string atlas, std::string sprite) {
    overrideAtlas_ = std::move(atlas);
    overrideSprite_ = std::move(sprite);
}

// The override sprite is not taken over, nor is the state tint in CopyGraphic: both are momentary
// state that a button applies to its target.
void Image::CopySettings(const Image& other) {
    CopyGraphic(other);
    atlas_ = other.atlas_;
    sprite_ = other.sprite_;
    mode_ = other.mode_;
    fillAmount_ = other.fillAmount_;
    fillMethod_ = other.fillMethod_;
    fillOrigin_ = other.fillOrigin_;
    fillClockwise_ = other.fillClockwise_;
    border_ = other.border_;
    fillCenter_ = other.fillCenter_;
    greyscale_ = other.greyscale_;
    flipX_ = other.flipX_;
    flipY_ = other.flipY_;
}

bool Image::SetNativeSize() {
    Renderer* renderer = CurrentRenderer();
    // An image without a sprite has no native size, so its rectangle is kept.
    if (!renderer || sprite_.empty()) {
        return false;
    }
    auto info = renderer->FindSprite(atlas_, sprite_);
    if (!info) {
        return false;
    }
    RectLayout::SetSize(Owner(), {info->nativeWidth, info->nativeHeight});
    return true;
}

void Image::Draw(Renderer& renderer, const DrawPlace& place) {
    SpriteDraw draw;
    // The sprite name alone decides, and atlas and name switch together. ClearOverrideSprite can
    // therefore leave the old override atlas in place without effect.
    if (!overrideSprite_.empty()) {
        draw.atlas = overrideAtlas_;
        draw.name = overrideSprite_;
    } else {
        draw.atlas = atlas_;
        draw.name = sprite_;
    }
    draw.rect = place.rect;
    draw.rotation = place.rotation;
    draw.pivot = place.pivot;
    draw.flipX = flipX_;
    draw.flipY = flipY_;
    draw.color = DrawColor(place.alpha);
    draw.cornerColors = CornerColors();
    draw.greyscale = greyscale_;
    draw.mode = mode_;
    draw.border = border_;
    draw.fillCenter = fillCenter_;
    draw.fillMethod = fillMethod_;
    draw.fillOrigin = fillOrigin_;
    draw.fillAmount = fillAmount_;
    draw.fillClockwise = fillClockwise_;
    renderer.DrawSprite(draw);
}

}  // namespace engine::ui
