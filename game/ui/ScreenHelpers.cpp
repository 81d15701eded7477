/*
 * Null-tolerant shortcuts to the player model and to panels, looked up again on each call so that
 * no pointer is kept here.
 */
#include "game/ui/ScreenHelpers.h"

#include "engine/GameObject.h"
#include "game/server/APIManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/WaitingUI.h"

namespace game::ScreenHelpers {

void SetActive(engine::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

engine::GameObject* ObjectOf(engine::Component* component) { return component ? &component->Owner() : nullptr; }

ServerPlayerData* Player() {
    auto* api = APIManager::Instance();
    return api ? &api->PlayerData() : nullptr;
}

bool InGroupB(ABTestType test) {
    auto* player = Player();
    // A missing player gives false, so code asking without a server client takes the same path as
    // for players outside group B.
    return player && player->IsABTest_B(test);
}

void ShowWaiting(bool show) {
    if (auto* waiting = UIManager::FindPanel<WaitingUI>()) {
        show ? waiting->OpenUI() : waiting->CloseUI();
    }
}

}  // namespace game::ScreenHelpers
