#include "game/slots/SpinUI.h"

#include <array>
#include <cstddef>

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

int SpinUI::CalcEndIndex(int order) {
    // The sector of each reward order 1..11: the six spin items, chips (or a fruit) on 0, money on 4.
    static constexpr std::array<int, 11> kStopIndex{5, 1, 3, 7, 2, 6, 0, 0, 0, 4, 0};
    if (order < 1 || order > static_cast<int>(kStopIndex.size())) {
        return 0;
    }
    return kStopIndex[static_cast<std::size_t>(order - 1)];
}

}  // namespace game
