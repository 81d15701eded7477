/*
 * Draws a canvas off screen and saves it as a PNG. Open must succeed before Shoot can draw; until
 * then Shoot returns false.
 */
#include "support/CanvasCamera.h"

#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasRoot.h"
#include "engine/ui/UiServices.h"
#include "support/PictureOutput.h"

namespace testsupport {

CanvasCamera::~CanvasCamera() {
    if (renderer_) {
        // Runs before the members are destroyed, so the current renderer never points at a deleted
        // one.
        engine::ui::SetCurrentRenderer(nullptr);
    }
}

bool CanvasCamera::Open(engine::GameObject& canvas, std::string& error) {
    renderer_ = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight, {}, error);
    if (!renderer_) {
        return false;
    }
    engine::ui::SetCurrentRenderer(renderer_.get());
    if (auto* root = canvas.GetComponent<engine::ui::CanvasRoot>()) {
        // Fitted before the first Shoot, so the layout matches the picture's size.
        root->FitOutput(kWidth, kHeight);
    }
    return true;
}

bool CanvasCamera::Shoot(engine::GameObject& canvas, const std::string& folder, const std::string& name) {
    if (!renderer_) {
        return false;
    }
    renderer_->BeginFrame({0, 0, 0, 1});
    engine::ui::CanvasDrawer::Draw(*renderer_, {&canvas}, 0);
    renderer_->EndFrame();
    return renderer_->SaveScreenshot(PictureOutputPath(folder, name + ".png").string());
}

}  // namespace testsupport
