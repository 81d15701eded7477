/*
 * Small helpers that keep labels in step with language tables which may load after the screens
 * exist.
 */
#include "game/ui/UiText.h"

#include "engine/ui/Text.h"
#include "game/i18n/LocalizationManager.h"

namespace game::UiText {

void SetUnlessEmpty(engine::ui::Text* label, const std::string& text) {
    if (label && !text.empty()) {
        label->SetText(text);
    }
}

bool TablesLoaded() {
    return !LocalizationManager::Instance().StringDict().empty();
}

void FollowLanguage(engine::Component& owner, std::function<void()> refresh) {
    // Passed on without a move, because refresh may still be called below.
    LocalizationManager::Instance().AddOnReadLanguageOver(refresh, owner.GetHandle());
    if (TablesLoaded()) {
        refresh();
    }
}

}  // namespace game::UiText
