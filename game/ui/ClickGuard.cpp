/*
 * Blocks the button at once and leaves its release to a delayed action.
 */
#include "game/ui/ClickGuard.h"

#include "engine/ui/Button.h"
#include "game/core/GameTool.h"

namespace game::ClickGuard {

void PreventMultipleClicks(engine::ui::Button& button, double seconds) {
    button.SetInteractable(false);
    engine::Handle<engine::ui::Button> alive = button.GetHandle<engine::ui::Button>();
    GameTool::DelayAction(
        [alive] {
            if (auto* target = alive.Get()) {
                // This enables the button even if other code disabled it during the wait.
                target->SetInteractable(true);
            }
        },
        seconds);
}

}  // namespace game::ClickGuard
