#include "game/slots/BigWinUI.h"

namespace game {

// The presentation is being built; until its layout lands every win is paid at once.
void BigWinUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
}

void BigWinUI::OnEnable() {}

void BigWinUI::OnDisable() {}

bool BigWinUI::OpenUI(float /*money*/, CurrencyType /*ctype*/, WinClosedCallback callback, int /*fruitid*/) {
    if (callback) {
        callback(false, std::nullopt, std::nullopt);
    }
    return false;
}

void BigWinUI::PlayLottoWin(CurrencyType /*type*/, const std::string& /*amount*/) {}

void BigWinUI::CloseUI() { LayerBase::CloseUI(); }

}  // namespace game
