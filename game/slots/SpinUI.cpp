#include "game/slots/SpinUI.h"

namespace game {

// The wheel's panel is being built; until its layout lands it opens and closes as a plain panel.
void SpinUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
}

void SpinUI::OpenUI() { LayerBase::OpenUI(); }

void SpinUI::OpenOnMainui() {
    isMainUIOpen = true;
    OpenUI();
}

void SpinUI::CloseUI() {
    LayerBase::CloseUI();
    isMainUIOpen = false;
}

void SpinUI::Update() {}

}  // namespace game
