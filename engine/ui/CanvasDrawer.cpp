/*
 * Draws each canvas by walking its tree recursively. Placement and alpha are passed down as
 * arguments, so a node affects its own subtree but never its siblings, while renderer, canvas and
 * time are shared through Pass.
 */
#include "engine/ui/CanvasDrawer.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/UiTree.h"

namespace engine::ui::CanvasDrawer {
namespace {

struct Pass {
    Renderer& renderer;
    const CanvasRoot& canvas;
    double now;
};

void DrawNode(Pass& pass, GameObject& node, const Placement& place, float alpha) {
    if (!node.ActiveSelf() || node.IsDestroyPending()) {
        return;
    }
    for (auto* group : node.GetComponents<AlphaGroup>()) {
        if (group->Enabled()) {
            alpha *= group->Alpha();
        }
    }
    if (alpha <= 0) {
        return;
    }
    Rect rect = place.CanvasRect();
    auto* mask = node.GetComponent<ClipMask>();
    bool clips = mask && mask->Enabled();
    // Pushed before the node's own graphics and popped after the caret. The early returns all come
    // before this point, which keeps pushes and pops paired.
    if (clips) {
        pass.renderer.PushClip(pass.canvas.ToDrawSpace(rect));
    }
    const Transform& t = node.Local();
    // The pivot's y is flipped for the renderer, so 0.25 from the bottom becomes 0.75 from the
    // top. Mirroring is dropped from the scale.
    DrawPlace drawPlace{pass.canvas.ToDrawSpace(rect), place.rotation, {t.pivot.x, 1 - t.pivot.y}, alpha,
                        {std::abs(place.scale.x), std::abs(place.scale.y)}};
    for (auto* graphic : node.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            graphic->Draw(pass.renderer, drawPlace);
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        GameObject& child = node.Child(i);
        DrawNode(pass, child, RectLayout::ChildPlacement(place, child.Local()), alpha);
    }
    // Drawn after the children so that the caret lies on top of the field's text.
    if (auto* field = node.GetComponent<InputField>(); field && field->Enabled()) {
        field->DrawCaret(pass.renderer, pass.canvas, pass.now, alpha);
    }
    if (clips) {
        pass.renderer.PopClip();
    }
}

}  // namespace

void Draw(Renderer& renderer, const std::vector<GameObject*>& canvases, double now) {
    for (GameObject* canvasObject : UiTree::DrawOrder(canvases)) {
        auto* canvas = canvasObject->GetComponent<CanvasRoot>();
        Pass pass{renderer, *canvas, now};
        DrawNode(pass, *canvasObject, RectLayout::RootPlacement(*canvasObject), 1);
    }
}

}  // namespace engine::ui::CanvasDrawer
