#include "game/ui/UICanvasController.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/CanvasRoot.h"

namespace game {

bool UICanvasController::MatchesWidth(int width, int height) {
    if (height <= 0) {
        return false;
    }
    return static_cast<float>(width) / static_cast<float>(height) < kAspectLimit;
}

void UICanvasController::Start() {
    const auto& screen = engine::Screen::Shared();
    matchWidth_ = MatchesWidth(screen.width, screen.height);
    // The engine's canvas scaler follows the same rule; refit to the screen now.
    if (auto* canvas = Owner().GetComponent<engine::ui::CanvasRoot>()) {
        canvas->FitOutput(screen.width, screen.height);
    }
}

}  // namespace game
