/*
 * Carries a slot-spin reward from the claim button to the flying icons. OpenDialog shows the
 * amount and stores the message id. The claim first waits for a sync request if one is offered,
 * then marks the message on the server; a successful mark closes the dialog and starts the flight
 * in the top bar. The request handlers reach the dialog through a handle, since it may be gone
 * when the answer arrives, and both failure handlers take the waiting overlay down without closing
 * the dialog.
 */
#include "game/ui/SpecialDialogUI.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/Debuger.h"
#include "game/core/NotificationExtansion.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/APIRequest.h"
#include "game/ui/TopUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/UiText.h"
#include "game/ui/WaitingUI.h"

namespace game {

void SpecialDialogUI::Init() {
    // Without this guard a second Init would connect the click handler again, and one click would
    // claim twice.
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    panel_slots_reward = engine::ui::BindObject(root, "content/panel_slots_reward");
    txt_slots_amount =
        engine::ui::Bind<engine::ui::Text>(root, "content/panel_slots_reward/txt_slots_amount");
    if (auto* claim = engine::ui::Bind<engine::ui::Button>(root, "content/panel_slots_reward/btn_claim")) {
        auto self = GetHandle<SpecialDialogUI>();
        claim->OnClick().Connect([self] {
            if (auto* dialog = self.Get()) {
                dialog->OnClickOfferWallReward();
            }
        });
    }
    auto* claimLabel = engine::ui::Bind<engine::ui::Text>(root, "content/panel_slots_reward/btn_claim/txt");
    auto* titleLabel = engine::ui::Bind<engine::ui::Text>(root, "content/txt_title");
    UiText::FollowLanguage(*this, [claimLabel, titleLabel] {
        UiText::SetUnlessEmpty(claimLabel, LocalizationManager::Instance().Get("str_ui_claim"));
        UiText::SetUnlessEmpty(titleLabel, LocalizationManager::Instance().Get("str_ui_congratulations"));
    });
    ResetUI();
}

void SpecialDialogUI::ResetUI() {
    if (panel_slots_reward) {
        panel_slots_reward->SetActive(false);
    }
}

void SpecialDialogUI::OpenDialog(SpecailDialogType dialogType, const std::vector<std::string>& values) {
    LayerBase::OpenUI();
    // Clears what an earlier dialog left visible, so a type other than SlotsReward opens with the
    // reward panel hidden.
    ResetUI();
    if (dialogType != SpecailDialogType::SlotsReward) {
        return;
    }
    if (panel_slots_reward) {
        panel_slots_reward->SetActive(true);
    }
    if (txt_slots_amount) {
        txt_slots_amount->SetText(values.empty() ? std::string() : values[0]);
    }
    // The first value is the amount text, the second the message id that SyncOfferWall marks. A
    // shorter list gives empty strings instead of a read past its end.
    msg_id = values.size() < 2 ? std::string() : values[1];
}

void SpecialDialogUI::ShowWaiting(bool show) {
    auto* manager = UIManager::Instance();
    auto* waiting = manager ? manager->GetSubPanel<WaitingUI>() : nullptr;
    if (!waiting) {
        return;
    }
    if (show) {
        waiting->OpenUI();
    } else {
        waiting->CloseUI();
    }
}

void SpecialDialogUI::OnClickOfferWallReward() {
    UiSound::PlayButton();
    auto sync = tryToSyncGame ? tryToSyncGame() : nullptr;
    if (!sync) {
        SyncOfferWall();
        return;
    }
    ShowWaiting(true);
    auto self = GetHandle<SpecialDialogUI>();
    sync->AddSuccessedHandler([self](const JsonValue&) {
        // The overlay is closed before SyncOfferWall opens it for its own request. This keeps it
        // from staying up when SyncOfferWall returns early without a server client.
        if (auto* dialog = self.Get()) {
            dialog->ShowWaiting(false);
            dialog->SyncOfferWall();
        }
    });
    // A failed sync ends the claim here: the message is not marked, so the reward is not used up.
    sync->AddFailedHandler([self](long, const std::string&) {
        if (auto* dialog = self.Get()) {
            dialog->ShowWaiting(false);
        }
    });
}

void SpecialDialogUI::SyncOfferWall() {
    auto* api = APIManager::Instance();
    if (!api) {
        Debuger::LogError(">>>>>SpecialDialogUI: no server client to claim the reward with");
        return;
    }
    ShowWaiting(true);
    APIRequestPtr mark = api->MarkMessage(msg_id);
    auto self = GetHandle<SpecialDialogUI>();
    mark->AddSuccessedHandler([self](const JsonValue&) {
        if (auto* dialog = self.Get()) {
            dialog->OnMarked();
        }
    });
    // The mark request's own failure handling opens the connection-lost dialog; this one stays open.
    mark->AddFailedHandler([self](long, const std::string&) {
        if (auto* dialog = self.Get()) {
            dialog->ShowWaiting(false);
        }
    });
}

void SpecialDialogUI::OnMarked() {
    ShowWaiting(false);
    LayerBase::CloseUI();
    auto* api = APIManager::Instance();
    // Held by value, so the flight and the event below work from one record; without a server
    // client it is a default reward.
    const OfferWallReward reward = api ? api->CurrentOfferWall() : OfferWallReward{};
    auto refresh = [] {
        NotificationExtansion::PostNotification(nullptr, NotificationExtansion::MSGT_Refresh_Slots);
    };
    // The slot-spin icons fly to the top bar; the cards refresh when their text has shown.
    if (auto* top = UIManager::FindPanel<TopUI>()) {
        // The last argument is false because that flag only steers chips icons to the piggy bank.
        top->PlayIconFlyEffect(refresh, CurrencyType::slots, static_cast<float>(reward.reward_amount), false);
    } else {
        // Without a top bar there is no text to wait for, so the cards refresh at once.
        refresh();
    }
    if (reward.type == "tapjoy_task") {
        GameTool::SendEvent("Rewards_tapjoy_claim");
    } else if (reward.type == "adjoe_task") {
        GameTool::SendEvent("Rewards_adjoe_claim");
    }
}

}  // namespace game
