#pragma once

#include <array>
#include <optional>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// Where the drawer puts a graphic this frame, in the renderer's canvas pixels.
struct DrawPlace {
    RectF rect;
    float rotation = 0;
    Vec2 pivot{0.5f, 0.5f};  // renderer convention: (0,0) = top-left
    float alpha = 1;         // the alpha groups' product above the graphic
    // The scale the graphic is shown at, its object's and its parents' together
    // (sizes, not mirroring: both parts are positive or zero). `rect` is already
    // scaled; what a graphic sizes on its own (a text's letters) must follow it.
    Vec2 scale{1, 1};
};

// A widget that draws something and can catch the pointer.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float alpha) { color_.a = alpha; }
    // Whether the pointer stops at this graphic. An invisible (alpha 0) graphic
    // that is a raycast target still catches it: that is how tap catchers work.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    // The tint a button's transition lays over the colour.
    Color StateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // Per-corner colours multiplied over the colour (top-left, top-right,
    // bottom-right, bottom-left as seen on screen): gradients. Empty = none.
    const std::optional<std::array<Color, 4>>& CornerColors() const { return cornerColors_; }
    void SetCornerColors(std::optional<std::array<Color, 4>> colors) { cornerColors_ = colors; }

    // The colour a draw uses: colour x state tint, alpha x the groups' alpha.
    Color DrawColor(float groupAlpha) const {
        return {color_.r * stateTint_.r, color_.g * stateTint_.g, color_.b * stateTint_.b,
                color_.a * stateTint_.a * groupAlpha};
    }

    virtual void Draw(Renderer& renderer, const DrawPlace& place) = 0;

protected:
    void CopyGraphic(const Graphic& other) {
        color_ = other.color_;
        raycastTarget_ = other.raycastTarget_;
        cornerColors_ = other.cornerColors_;
    }

private:
    Color color_;
    Color stateTint_;
    std::optional<std::array<Color, 4>> cornerColors_;
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
