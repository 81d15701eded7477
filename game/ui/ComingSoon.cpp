/*
 * Logs the entry, then shows the notice on the DialogUI panel; if there is no such panel, the log
 * line is the only trace.
 */
#include "game/ui/ComingSoon.h"

#include "game/core/Debuger.h"
#include "game/i18n/LocalizationManager.h"
#include "game/ui/DialogUI.h"
#include "game/ui/UIManager.h"

namespace game::ComingSoon {

void Open(const std::string& entry) {
    Debuger::Log(">>>>>" + entry + " is not in this build: coming soon");
    auto* dialog = UIManager::FindPanel<DialogUI>();
    if (!dialog) {
        return;
    }
    const auto& tables = LocalizationManager::Instance();
    // With an empty callback, OK just closes the dialog.
    dialog->OpenUI_NoCloseBtn(tables.Get("str_dialog_title_coming_soon"), tables.Get("str_dialog_des_coming_soon"),
                              {});
}

}  // namespace game::ComingSoon
