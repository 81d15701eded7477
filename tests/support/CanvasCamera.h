#pragma once

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/render/SdlRenderer.h"

namespace testsupport {

// Pictures of a canvas for a person to look at: an off-screen renderer of the
// phone size the desktop window uses, current while the camera is open.
class CanvasCamera {
public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    CanvasCamera() = default;
    CanvasCamera(const CanvasCamera&) = delete;
    CanvasCamera& operator=(const CanvasCamera&) = delete;
    ~CanvasCamera();

    // Opens the renderer, makes it the current one and fits the canvas to it;
    // false (and the reason) when this machine has none.
    bool Open(engine::GameObject& canvas, std::string& error);
    // Draws the canvas and saves it as <build>/<folder>/<name>.png; false when it could not be saved.
    bool Shoot(engine::GameObject& canvas, const std::string& folder, const std::string& name);
    engine::SdlRenderer* Renderer() const { return renderer_.get(); }

private:
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

}  // namespace testsupport
