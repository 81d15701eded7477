#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {
class Text;
}

namespace game::UiText {

// Shows a table text on a label; until the tables are loaded (an empty text)
// the label keeps what its layout wrote.
void SetUnlessEmpty(engine::ui::Text* label, const std::string& text);
// Whether a language table has been loaded (before that every key reads as missing).
bool TablesLoaded();
// Runs refresh now when the tables are loaded, and again after every language load while owner lives.
void FollowLanguage(engine::Component& owner, std::function<void()> refresh);

}  // namespace game::UiText
