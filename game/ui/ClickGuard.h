#pragma once

namespace engine::ui {
class Button;
}

namespace game::ClickGuard {

// A button that starts an ad or a request ignores presses for that many
// seconds (real time); it takes them again only if it still exists.
void PreventMultipleClicks(engine::ui::Button& button, double seconds);

}  // namespace game::ClickGuard
