#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Timers.h"
#include "game/core/NotificationObserver.h"
#include "game/ui/LayerBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class LuckyBonusButton;
class UISlotsCardItem;

// The hub between games: the twelve theme cards, the entries of the bonus
// games that the player's groups and state allow (wheel, dice, lotto, raffle,
// social link, lucky bonus, redeem, settings, sound), the new player's prize
// and the openings it makes on its own (theme 2 for a new player, the blitz
// promotion when its bar is full, the offer wall's reward). Entries whose
// game is not in this build open the "coming soon" dialog.
class MainUI : public LayerBase, public NotificationObserver {
public:
    static constexpr int kThemeCount = 12;
    // The theme a new player is led into.
    static constexpr int kForcedTheme = 2;
    static constexpr const char* str_remaining = "({0}/8)";
    static constexpr const char* kMoreSpinsAdKey = "10002";
    static constexpr double kAdClickGuard = 1.5;

    // ---- bound from the layout ----
    engine::GameObject* voice_open = nullptr;
    engine::GameObject* voice_close = nullptr;
    engine::ui::Text* txt_title = nullptr;
    engine::GameObject* cd_timer = nullptr;  // the connection timer's frame
    engine::ui::Text* txt_cd_timer = nullptr;
    engine::ui::Button* btn_free_slots = nullptr;
    engine::ui::Text* txt_free_slots_factor = nullptr;
    engine::ui::Text* txt_slots_amount = nullptr;
    engine::GameObject* panel_free_slots = nullptr;
    engine::ui::Button* btn_raffle_enter = nullptr;
    engine::GameObject* obj_raffle_red_point = nullptr;
    engine::ui::Button* btn_fb_enter = nullptr;
    engine::ui::Button* btn_spin_go = nullptr;
    engine::ui::Button* btn_redeem = nullptr;
    LuckyBonusButton* btn_luckybonus = nullptr;
    engine::GameObject* obj_dice_enter = nullptr;
    engine::GameObject* obj_dice_redpoint = nullptr;
    engine::GameObject* obj_dice_guide = nullptr;
    engine::GameObject* obj_dice_tips = nullptr;
    engine::ui::Text* txt_dice_tips = nullptr;
    engine::ui::Text* txt_dice_amount = nullptr;
    engine::GameObject* obj_lotto_enter = nullptr;
    engine::GameObject* obj_lotto_free = nullptr;
    engine::ui::Button* btn_slots_add = nullptr;
    engine::ui::Button* btn_free_slots_add = nullptr;
    engine::ui::Text* txt_remaining = nullptr;
    engine::GameObject* txt_no_remaining = nullptr;
    engine::GameObject* obj_panel_buy = nullptr;
    engine::ui::Text* txt_money_price = nullptr;
    engine::ui::Text* txt_chips_price = nullptr;
    engine::ui::Button* btn_organic_buy_money = nullptr;
    engine::ui::Button* btn_organic_buy_chips = nullptr;
    engine::GameObject* cardTemplate = nullptr;  // the hidden card copied for every theme
    engine::GameObject* cardParent = nullptr;
    std::vector<UISlotsCardItem*> slots_cards;
    engine::GameObject* panel_NewPlayerReward = nullptr;
    engine::GameObject* imageEffect_iPhone = nullptr;  // the prize picture that flies
    engine::GameObject* effect_begin_position = nullptr;
    engine::GameObject* effect_end_position = nullptr;

    // ---- state ----
    // The index (theme - 1) of the card that asked for an entry ad, -1 when none.
    int currentslotstheme = -1;
    // Seconds until the raffle's cool-down ends, while it counts.
    std::int64_t raffle_timer = 0;
    // The settings panel, once it exists; without it the "coming soon" dialog opens.
    std::function<void()> openSettings;

    void Awake() override;
    void Init() override;
    void OpenUI() override;
    void Update() override;

    // ---- the cards ----
    void RefreshSlots();
    void RefreshUpdateSlots();
    void RefreshPanelBuy(bool show);
    // The ad of key "10016" paid: the card that asked enters its theme.
    void RequestSlotsEnterAd(const std::string& network_id, const std::string& network_name,
                             const std::string& network_worth);
    // The card of a theme, null when the cards are not made yet.
    UISlotsCardItem* CardOf(int theme) const;

    // ---- the entries ----
    void RefreshDice();
    void RefreshLotto();
    void RefreshRaffleEnter();
    void RefreshFBEnter();
    void RefreshSoundBtn();
    void ShowSoundBtn(bool on);
    void OnClickVoiceBtn();
    void OnClickSettingBtn();
    void OnClickRedeemBtn();
    void OnClickSpinGo();
    void OnClickOrganicBuy_money();
    void OnClickOrganicBuy_chips();
    void WatchADToAddSlots();
    void OnClickFreeSlots(int isActive);
    void CloseFreeSlotsPanel(const std::string& text);
    void LuckyBonus_ShowBtn();
    void LuckyBonus_HideBtn();

    // ---- openings of its own ----
    void TryToForceSlots();
    void TryToBlitz();
    void TryToSyncOfferWall();

    // ---- the new player's prize ----
    void OpenNewPlayerReward();
    void OnClickRequestNewPlayerReward();

private:
    void BindEntries(engine::GameObject& root);
    void BindOffers(engine::GameObject& root);
    void BindCards(engine::GameObject& root);
    void ConnectButtons(engine::GameObject& root);
    void CreateCards();
    void RefreshMoreSpinsOffer(bool noCards);
    void MoveFirstEnterableCardToFront();
    void UpdateRaffleTimer();
    void StopRaffleTimer();
    void HideConnectionTimerOnceConfigured();
    void OrganicBuy(int type);
    void FlyNewPlayerPrize();

    bool registered_ = false;
    engine::TimerId raffleTimerId_ = 0;
};

}  // namespace game
