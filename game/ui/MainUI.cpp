/*
 * Runs the main screen: the slot machine cards, the entries around them, the offers and the new
 * player's prize. Init binds widgets and connects buttons once; OpenUI refreshes the entries,
 * opens the panel, builds or refreshes the cards and then tries the openings that start by
 * themselves. Notifications repeat the slots and dice refreshes later. State comes from the
 * player's login data, the server configuration and GameData, and methods that send requests put
 * up the waiting overlay until an answer arrives.
 */
#include "game/ui/MainUI.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/NotificationExtansion.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsEntry.h"
#include "game/slots/SpinUI.h"
#include "game/slots/UISlotsCardItem.h"
#include "game/ui/ClickGuard.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/FunctionBtnsUI.h"
#include "game/ui/LuckyBonusButton.h"
#include "game/ui/SpecialDialogUI.h"
#include "game/ui/ScreenHelpers.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/WaitingUI.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FlyEffect.h"

namespace game {
namespace {

using ScreenHelpers::InGroupB;
using ScreenHelpers::ObjectOf;
using ScreenHelpers::Player;
using ScreenHelpers::SetActive;
using ScreenHelpers::ShowWaiting;

constexpr int kBlitzFull = 100;
// The lotto stops selling this many seconds before its draw.
constexpr std::int64_t kLottoClosesBefore = 180;

// Connects a button to a MainUI method through a handle, so a press after the panel is gone does
// nothing. A button missing from the layout is skipped.
void OnClickOf(engine::ui::Button* button, engine::Handle<MainUI> self, void (MainUI::*action)()) {
    if (!button) {
        return;
    }
    button->OnClick().Connect(
        [self, action] {
            if (auto* main = self.Get()) {
                (main->*action)();
            }
        },
        self);
}

void OpenTips(const std::string& key) {
    // The hook is optional; with none installed the tip is dropped.
    if (auto& tips = ServerHooks::Get().openTips) {
        tips(key);
    }
}

// Whether today's daily lotto can still be bought and has not been: the server's
// status 1 while the draw is more than three minutes away, or a status it does
// not name.
bool DailyLottoNotBought(const LottoInfo& lotto, std::int64_t now) {
    switch (lotto.status) {
        case 1:
            // Strictly greater: with now at 1000, a draw at 1180 is already closed and one at 1181
            // is still open.
            return lotto.current.end_timestamp > now + kLottoClosesBefore;
        case 2:
        case 3:
        case 4:
        case 99:
            return false;
        default:
            return true;
    }
}

}  // namespace

void MainUI::Awake() {
    RegisterHandler(std::string(NotificationExtansion::MSGT_Refresh_Slots), [this] { RefreshSlots(); });
    RegisterHandler(std::string(NotificationExtansion::MSGT_Refresh_Dice), [this] { RefreshDice(); });
    // Observed from Awake on, so a refresh can arrive before the screen is first opened. SetActive
    // calls and the null checks in the refreshes have to cope with widgets that are not bound yet.
    NotificationExtansion::AddObserver(
        *this, {NotificationExtansion::MSGT_Refresh_Slots, NotificationExtansion::MSGT_Refresh_Dice});
}

void MainUI::Init() {
    // Without this, a repeated call would connect the buttons a second time and one press would
    // act twice.
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    auto& root = Owner();
    BindEntries(root);
    BindOffers(root);
    BindCards(root);
    ConnectButtons(root);
    // Registered once per panel. The callback is how the two sound icons learn of a change, as
    // OnClickVoiceBtn does not set them itself.
    if (auto* manager = UIManager::Instance(); manager && !registered_) {
        registered_ = true;
        manager->RegisterSoundRefresh([this](bool on) { ShowSoundBtn(on); }, GetHandle());
    }
    // Whatever the layout says, these three start hidden and are shown only by their own methods.
    SetActive(panel_NewPlayerReward, false);
    SetActive(imageEffect_iPhone, false);
    SetActive(panel_free_slots, false);
    RefreshSoundBtn();
}

// Binds by path from the panel's root, so renaming or moving an object in the layout means
// changing the path here as well.
void MainUI::BindEntries(engine::GameObject& root) {
    voice_open = engine::ui::BindObject(root, "bottom/btn_sound/voice_open");
    voice_close = engine::ui::BindObject(root, "bottom/btn_sound/voice_close");
    txt_title = engine::ui::Bind<engine::ui::Text>(root, "img_title/txt_title");
    cd_timer = engine::ui::BindObject(root, "cd_timer");
    txt_cd_timer = engine::ui::Bind<engine::ui::Text>(root, "cd_timer/txt_cd_timer");
    btn_spin_go = engine::ui::Bind<engine::ui::Button>(root, "entries/btn_spin_go");
    obj_dice_enter = engine::ui::BindObject(root, "entries/obj_dice_enter");
    obj_dice_redpoint = engine::ui::BindObject(root, "entries/obj_dice_enter/obj_dice_redpoint");
    obj_dice_guide = engine::ui::BindObject(root, "entries/obj_dice_enter/obj_dice_guide");
    obj_dice_tips = engine::ui::BindObject(root, "entries/obj_dice_enter/obj_dice_tips");
    txt_dice_tips = engine::ui::Bind<engine::ui::Text>(root, "entries/obj_dice_enter/obj_dice_tips/txt_dice_tips");
    txt_dice_amount = engine::ui::Bind<engine::ui::Text>(root, "entries/obj_dice_enter/txt_dice_amount");
    obj_lotto_enter = engine::ui::BindObject(root, "entries/obj_lotto_enter");
    obj_lotto_free = engine::ui::BindObject(root, "entries/obj_lotto_enter/obj_lotto_free");
    btn_raffle_enter = engine::ui::Bind<engine::ui::Button>(root, "entries/btn_raffle_enter");
    obj_raffle_red_point = engine::ui::BindObject(root, "entries/btn_raffle_enter/obj_raffle_red_point");
    btn_fb_enter = engine::ui::Bind<engine::ui::Button>(root, "bottom/btn_fb_enter");
    btn_redeem = engine::ui::Bind<engine::ui::Button>(root, "bottom/btn_redeem");
    btn_luckybonus = engine::ui::Bind<LuckyBonusButton>(root, "btn_luckybonus");
    if (btn_luckybonus) {
        btn_luckybonus->onOpen = [] { ComingSoon::Open("the lucky bonus"); };
    }
}

void MainUI::BindOffers(engine::GameObject& root) {
    btn_free_slots = engine::ui::Bind<engine::ui::Button>(root, "btn_free_slots");
    panel_free_slots = engine::ui::BindObject(root, "panel_free_slots");
    txt_free_slots_factor = engine::ui::Bind<engine::ui::Text>(root, "panel_free_slots/txt_free_slots_factor");
    txt_slots_amount = engine::ui::Bind<engine::ui::Text>(root, "panel_free_slots/txt_slots_amount");
    btn_slots_add = engine::ui::Bind<engine::ui::Button>(root, "offers/btn_slots_add");
    btn_free_slots_add = engine::ui::Bind<engine::ui::Button>(root, "offers/btn_free_slots_add");
    txt_remaining = engine::ui::Bind<engine::ui::Text>(root, "offers/btn_slots_add/txt_remaining");
    txt_no_remaining = engine::ui::BindObject(root, "offers/txt_no_remaining");
    obj_panel_buy = engine::ui::BindObject(root, "obj_panel_buy");
    txt_money_price = engine::ui::Bind<engine::ui::Text>(root, "obj_panel_buy/btn_organic_buy_money/txt_money_price");
    txt_chips_price = engine::ui::Bind<engine::ui::Text>(root, "obj_panel_buy/btn_organic_buy_chips/txt_chips_price");
    btn_organic_buy_money = engine::ui::Bind<engine::ui::Button>(root, "obj_panel_buy/btn_organic_buy_money");
    btn_organic_buy_chips = engine::ui::Bind<engine::ui::Button>(root, "obj_panel_buy/btn_organic_buy_chips");
    panel_NewPlayerReward = engine::ui::BindObject(root, "panel_NewPlayerReward");
    imageEffect_iPhone = engine::ui::BindObject(root, "imageEffect_iPhone");
    // The start of the prize's flight lies inside the reward panel, while its end is a direct
    // child of the root.
    effect_begin_position = engine::ui::BindObject(root, "panel_NewPlayerReward/effect_begin_position");
    effect_end_position = engine::ui::BindObject(root, "effect_end_position");
}

void MainUI::BindCards(engine::GameObject& root) {
    cardParent = engine::ui::BindObject(root, "cards");
    cardTemplate = engine::ui::BindObject(root, "card_template");
    // The template serves only as a source for CreateCards and must not show as a card itself.
    SetActive(cardTemplate, false);
}

void MainUI::ConnectButtons(engine::GameObject& root) {
    // Needs the earlier Bind calls: several of the buttons connected here are members that
    // BindEntries and BindOffers have filled.
    auto self = GetHandle<MainUI>();
    OnClickOf(engine::ui::Bind<engine::ui::Button>(root, "bottom/btn_sound"), self, &MainUI::OnClickVoiceBtn);
    OnClickOf(engine::ui::Bind<engine::ui::Button>(root, "bottom/btn_setting"), self, &MainUI::OnClickSettingBtn);
    OnClickOf(btn_redeem, self, &MainUI::OnClickRedeemBtn);
    OnClickOf(btn_spin_go, self, &MainUI::OnClickSpinGo);
    OnClickOf(btn_slots_add, self, &MainUI::WatchADToAddSlots);
    OnClickOf(btn_organic_buy_money, self, &MainUI::OnClickOrganicBuy_money);
    OnClickOf(btn_organic_buy_chips, self, &MainUI::OnClickOrganicBuy_chips);
    OnClickOf(engine::ui::Bind<engine::ui::Button>(root, "panel_NewPlayerReward/img_panel/btn_claim"), self,
              &MainUI::OnClickRequestNewPlayerReward);
    // Pass string literals only, because the click handler keeps the pointer and not a copy of the
    // text.
    auto comingSoon = [](engine::ui::Button* button, const char* entry) {
        if (button) {
            button->OnClick().Connect([entry] {
                UiSound::PlayButton();
                ComingSoon::Open(entry);
            });
        }
    };
    comingSoon(engine::ui::Bind<engine::ui::Button>(root, "entries/obj_dice_enter"), "the dice board");
    comingSoon(engine::ui::Bind<engine::ui::Button>(root, "entries/obj_lotto_enter"), "the lotto");
    comingSoon(btn_raffle_enter, "the raffle");
    comingSoon(btn_fb_enter, "the social login");
    // The offer walls' buttons stay hidden in this build; should one show, it still answers.
    comingSoon(btn_free_slots, "the offer walls");
    comingSoon(btn_free_slots_add, "the offer walls");
}

void MainUI::OpenUI() {
    // Clears a prize picture that may be left over from a flight that did not finish.
    SetActive(imageEffect_iPhone, false);
    RefreshRaffleEnter();
    RefreshFBEnter();
    RefreshSoundBtn();
    RefreshDice();
    RefreshLotto();
    // The entries get their state before the panel is opened; the cards follow after it.
    LayerBase::OpenUI();
    RefreshSlots();
    // The next three may open a machine, a dialog or nothing, and come last so that they follow
    // the opening of this screen. They do not exclude each other.
    TryToForceSlots();
    TryToBlitz();
    TryToSyncOfferWall();
    if (auto* buttons = UIManager::FindPanel<FunctionBtnsUI>()) {
        // Passing true only permits the collection button; the panel still checks the fruit group
        // itself.
        buttons->OpenUI(true);
        if (InGroupB(ABTestType::fruit)) {
            buttons->RefreshCollection();
        }
        if (InGroupB(ABTestType::money_box)) {
            buttons->RefreshPiggybankEntrance();
        }
    }
}

void MainUI::Update() { HideConnectionTimerOnceConfigured(); }

void MainUI::HideConnectionTimerOnceConfigured() {
    auto* api = APIManager::Instance();
    // Checked on each frame, since no notification is tied to this state here. Before the
    // configuration state is reached the object is left alone.
    if (cd_timer && api && api->API_State() == APIState::config) {
        cd_timer->SetActive(false);
    }
}

// ---- the cards ----

void MainUI::CreateCards() {
    // On failure slots_cards stays empty, so the next RefreshSlots tries again.
    if (!cardTemplate || !cardParent) {
        Debuger::LogError(">>>>>MainUI: no card template or card parent; the machines have no cards");
        return;
    }
    auto* api = APIManager::Instance();
    // Themes count from 1, so the first card is card_1 with theme 1. RequestSlotsEnterAd relies on
    // this numbering.
    for (int theme = 1; theme <= kThemeCount; ++theme) {
        engine::GameObject& card = engine::Prefab::Clone(*cardTemplate, *cardParent);
        card.SetName("card_" + std::to_string(theme));
        // The template is inactive, so the copy is switched on explicitly.
        card.SetActive(true);
        auto& item = card.AddComponent<UISlotsCardItem>();
        // Without a server client the card starts with a jackpot of 0.
        item.InitUI(theme, api ? api->ConfigMgr().GetJackPot(theme) : 0);
        slots_cards.push_back(&item);
    }
}

void MainUI::RefreshSlots() {
    SetActive(ObjectOf(btn_free_slots), false);
    // Cards are built on the first refresh and reused afterwards; later calls only update them.
    if (slots_cards.empty()) {
        CreateCards();
    }
    // Stays true only when there is not a single card, that is, when CreateCards could not build
    // them. The offers below depend on it, so they stay hidden while cards exist.
    bool noCards = true;
    for (auto* card : slots_cards) {
        card->Owner().SetActive(true);
        card->RefreshExtraCount();
        noCards = false;
    }
    RefreshMoreSpinsOffer(noCards);
    RefreshPanelBuy(noCards);
    RefreshUpdateSlots();
}

void MainUI::RefreshMoreSpinsOffer(bool noCards) {
    auto* player = Player();
    int left = player ? player->LoginData().slots_info.left_add_slots_times : 0;
    // Three outcomes: with cards neither the offer nor the "none left" text shows; without cards,
    // 3 times left shows the offer and 0 shows the text.
    bool offer = left > 0 && noCards;
    SetActive(ObjectOf(btn_slots_add), offer);
    if (offer) {
        // Sent on each refresh that shows the offer, not just on the first.
        GameTool::SendEvent("Slots_ad_pop");
    }
    SetActive(ObjectOf(btn_free_slots_add), offer && InGroupB(ABTestType::offerwall));
    if (txt_remaining) {
        // Filled even when the offer is hidden, so the number is current whenever the button
        // appears.
        txt_remaining->SetText(FormatPlaceholders(str_remaining, {std::to_string(left)}));
    }
    SetActive(txt_no_remaining, left <= 0 && noCards);
}

void MainUI::RefreshUpdateSlots() {
    // Cards are updated before one is moved to the front, so Canenter is asked after the update.
    for (auto* card : slots_cards) {
        card->UpdateItem();
    }
    auto* api = APIManager::Instance();
    if (api && api->MainCountry() == PlayerCountry::pt_BR) {
        MoveFirstEnterableCardToFront();
    }
}

void MainUI::MoveFirstEnterableCardToFront() {
    auto first = std::find_if(slots_cards.begin(), slots_cards.end(),
                              [](const UISlotsCardItem* card) { return card->Canenter(); });
    // With no card to enter, the order stays as it is.
    if (first == slots_cards.end()) {
        return;
    }
    auto index = std::distance(slots_cards.begin(), first);
    // The pointer is copied out first because erase invalidates the iterator. Cards 1, 2, 3 with
    // only 3 enterable become 3, 1, 2; if the first one already qualifies, the order does not
    // change.
    UISlotsCardItem* card = *first;
    slots_cards.erase(first);
    slots_cards.insert(slots_cards.begin(), card);
    // The object is moved as well as the list entry, so the picture on screen follows the list.
    card->Owner().SetSiblingIndex(0);
    Debuger::Log(FormatPlaceholders("slotstest -- now the first slots is {0}", {std::to_string(index)}));
}

void MainUI::RefreshPanelBuy(bool show) {
    auto* api = APIManager::Instance();
    // Prices come from the server configuration, so nothing is touched until that has arrived.
    if (!api || !api->ConfigMgr().HasConfigData() || !obj_panel_buy) {
        return;
    }
    obj_panel_buy->SetActive(show && api->PlayerData().IsOrganic_iOS());
    const BalanceData& price = api->ConfigMgr().ConfigData().buy_slots_price;
    if (txt_money_price) {
        txt_money_price->SetText(GameTool::TwoCountNumber(price.money));
    }
    if (txt_chips_price) {
        txt_chips_price->SetText(GameTool::SimplifyNumber(price.chips));
    }
    if (btn_organic_buy_money) {
        // A balance exactly equal to the price is enough. Both buttons are updated even while the
        // panel is hidden.
        btn_organic_buy_money->SetInteractable(GameData::Money() >= price.money);
    }
    if (btn_organic_buy_chips) {
        btn_organic_buy_chips->SetInteractable(GameData::Chips() >= price.chips);
    }
}

UISlotsCardItem* MainUI::CardOf(int theme) const {
    // Searches by theme because the list position is no guide once a card has been moved to the
    // front.
    auto found = std::find_if(slots_cards.begin(), slots_cards.end(),
                              [theme](const UISlotsCardItem* card) { return card->theme_id == theme; });
    return found == slots_cards.end() ? nullptr : *found;
}

void MainUI::RequestSlotsEnterAd(const std::string& network_id, const std::string& network_name,
                                 const std::string& network_worth) {
    // currentslotstheme counts from 0 and card themes from 1, so 4 means the card of theme 5. The
    // resting value -1 becomes theme 0, which no card has, and the call then does nothing.
    if (auto* card = CardOf(currentslotstheme + 1)) {
        card->RequestAd(network_id, network_name, network_worth);
    }
    // Cleared whether or not a card was found, so one chosen theme leads to at most one request.
    currentslotstheme = -1;
}

// ---- the entries ----

void MainUI::RefreshDice() {
    auto* player = Player();
    bool open = player && player->GetDiceIsOpen();
    SetActive(obj_dice_enter, open);
    if (!open) {
        return;
    }
    // A negative amount from the model is shown as 0.
    int dice = std::max(0, player->DiceAmount());
    // Without the configuration manager the maximum is 0, so the guide and the text for a full
    // stock appear with any amount.
    int maxDice = ConfigManager::Instance() ? ConfigManager::Instance()->GlobleParam().MaxDiceAmount : 0;
    SetActive(obj_dice_redpoint, dice > 0);
    SetActive(obj_dice_guide, dice >= maxDice);
    SetActive(obj_dice_tips, dice > 0);
    if (txt_dice_amount) {
        txt_dice_amount->SetText(std::to_string(dice));
    }
    if (!txt_dice_tips) {
        return;
    }
    const auto& tables = LocalizationManager::Instance();
    const DiceInfo& map = player->LoginData().map_info;
    // A full stock wins over the reward texts. Below it, money is written with TwoCountNumber for
    // the reward group, and otherwise the box reward is shortened with SimplifyNumber.
    if (dice >= maxDice) {
        txt_dice_tips->SetText(tables.Get("txt_261"));
    } else if (InGroupB(ABTestType::dice_reward) && map.box_reward_new.type == RewardKind::money) {
        txt_dice_tips->SetText(
            FormatPlaceholders(tables.Get("txt_263"), {GameTool::TwoCountNumber(map.box_reward_new.amount)}));
    } else {
        txt_dice_tips->SetText(FormatPlaceholders(tables.Get("txt_262"), {GameTool::SimplifyNumber(map.box_reward)}));
    }
}

void MainUI::RefreshLotto() {
    bool shown = InGroupB(ABTestType::lotto);
    // The entry is set before the early return, so it also disappears when the group does not
    // apply.
    SetActive(obj_lotto_enter, shown);
    if (!shown) {
        return;
    }
    auto* api = APIManager::Instance();
    const auto& login = api->PlayerData().LoginData();
    // Either reason lights the mark: a weekly choice still left, or a daily lotto not yet bought
    // and still on sale.
    SetActive(obj_lotto_free,
              login.weekly_choose_chance > 0 || DailyLottoNotBought(login.lotto_info, api->GetServerTime()));
}

void MainUI::RefreshRaffleEnter() {
    // Stopping first keeps it to one timer, however often the screen is opened.
    StopRaffleTimer();
    bool shown = InGroupB(ABTestType::raffle);
    SetActive(ObjectOf(btn_raffle_enter), shown);
    if (!shown) {
        return;
    }
    auto* api = APIManager::Instance();
    const auto& player = api->PlayerData();
    SetActive(obj_raffle_red_point, player.RaffleHasFree() || player.RaffleHasReveal());
    std::int64_t stamp = player.GetRaffleCdTimer();
    auto* engine = engine::Engine::Current();
    // No cooldown stamp means nothing to count down, so the red point keeps the state just set.
    if (stamp <= 0 || !engine) {
        return;
    }
    raffle_timer = stamp - api->GetServerTime();
    // The timer is given this panel's object as owner, and its id is kept so that StopRaffleTimer
    // can cancel it.
    raffleTimerId_ = engine->Timer().Every(1.0, [this] { UpdateRaffleTimer(); }, engine::TimeKind::Game,
                                           Owner().GetHandle());
}

void MainUI::UpdateRaffleTimer() {
    auto* api = APIManager::Instance();
    if (!api) {
        return;
    }
    // Worked out anew from the server time on each tick rather than lowered by one, so late or
    // skipped ticks cause no drift.
    raffle_timer = api->PlayerData().GetRaffleCdTimer() - api->GetServerTime();
    if (raffle_timer > 0) {
        return;
    }
    // The cooldown is over: the timer has done its work and the red point invites the player back.
    StopRaffleTimer();
    SetActive(obj_raffle_red_point, true);
    // The raffle panel, once it is in the build, fetches its information again on its next opening.
}

void MainUI::StopRaffleTimer() {
    // An id of 0 means that no timer runs, so calling this repeatedly does no harm.
    if (raffleTimerId_ != 0) {
        if (auto* engine = engine::Engine::Current()) {
            engine->Timer().Cancel(raffleTimerId_);
        }
        raffleTimerId_ = 0;
    }
}

void MainUI::RefreshFBEnter() {
    auto* player = Player();
    // Shown only to a known player who has not bound an account; without a player it stays hidden.
    SetActive(ObjectOf(btn_fb_enter), player && !player->IsBindFB());
}

void MainUI::RefreshSoundBtn() { ShowSoundBtn(GameData::Sound()); }

void MainUI::ShowSoundBtn(bool on) {
    // Exactly one of the two icons is active at a time.
    SetActive(voice_open, on);
    SetActive(voice_close, !on);
}

void MainUI::OnClickVoiceBtn() {
    // The setting is switched before the click sound is requested.
    GameData::SetSound(!GameData::Sound());
    UiSound::PlayButton();
}

void MainUI::OnClickSettingBtn() {
    UiSound::PlayButton();
    // The settings panel is attached from outside through this function; with none set, the
    // placeholder dialog answers the press.
    if (openSettings) {
        openSettings();
    } else {
        ComingSoon::Open("the settings");
    }
}

void MainUI::OnClickRedeemBtn() {
    UiSound::PlayButton();
    ComingSoon::Open("the redeem screen");
}

void MainUI::OnClickSpinGo() {
    UiSound::PlayButton();
    // Without a wheel panel the press only makes its sound.
    if (auto* wheel = UIManager::FindPanel<SpinUI>()) {
        wheel->OpenOnMainui();
    }
}

void MainUI::OrganicBuy(int type) {
    UiSound::PlayButton();
    // Type 1 pays with money, and any other value is treated as chips; the two click handlers pass
    // 1 and 2.
    engine::ui::Button* button = type == 1 ? btn_organic_buy_money : btn_organic_buy_chips;
    if (button) {
        // The button is blocked for a while so that a double press does not send two purchases.
        ClickGuard::PreventMultipleClicks(*button, kAdClickGuard);
    }
    // Each of the two answers must take the overlay down again, or the player would stay behind
    // it.
    ShowWaiting(true);
    SlotsEntry::OrganicBuy(
        type, [](const JsonValue&) { ShowWaiting(false); },
        [type](long, const std::string&) {
            ShowWaiting(false);
            // The tip depends on what the player tried to pay with, not on the error that came
            // back.
            OpenTips(type == 1 ? "str_tips_out_of_coins" : "str_tips_out_of_tokens");
        });
}

void MainUI::OnClickOrganicBuy_money() { OrganicBuy(1); }

void MainUI::OnClickOrganicBuy_chips() { OrganicBuy(2); }

void MainUI::WatchADToAddSlots() {
    UiSound::PlayButton();
    if (btn_slots_add) {
        ClickGuard::PreventMultipleClicks(*btn_slots_add, kAdClickGuard);
    }
    // A false result means the video did not start, and only that case is reported here.
    if (!SlotsEntry::PlayRewardedVideo(kMoreSpinsAdKey)) {
        GameTool::SendEvent("Slots_ad_failed");
    }
}

void MainUI::OnClickFreeSlots(int isActive) {
    UiSound::PlayButton();
    // 0 or less hides the panel and a positive value shows it. Only 1 and 2 send an event,
    // "Freeslots_1_enter" or "Freeslots_2_enter"; 3 would open the panel silently.
    SetActive(panel_free_slots, isActive > 0);
    if (isActive == 1 || isActive == 2) {
        GameTool::SendEvent("Freeslots_" + std::to_string(isActive) + "_enter");
    }
}

void MainUI::CloseFreeSlotsPanel(const std::string& text) {
    // The text is used for the log line only.
    Debuger::Log(">>>>>MainUI: the free-spins panel closes (" + text + ")");
    SetActive(panel_free_slots, false);
}

void MainUI::LuckyBonus_ShowBtn() {
    if (btn_luckybonus) {
        btn_luckybonus->ShowBtn();
    }
}

void MainUI::LuckyBonus_HideBtn() {
    if (btn_luckybonus) {
        btn_luckybonus->HideBtn();
    }
}

// ---- openings of its own ----

void MainUI::TryToForceSlots() {
    auto* player = Player();
    // A value of 0 means that the forced first machine is still due. Nothing is changed here, so
    // it opens again on the next opening until the login data says otherwise.
    if (player && player->LoginData().slots_info.new_user_force == 0) {
        SlotsEntry::OpenMachine(kForcedTheme);
    }
}

void MainUI::TryToBlitz() {
    auto* player = Player();
    if (!player) {
        return;
    }
    // Either a running promotion or a fill of 100 or more opens the dialog; 99 without a running
    // one does not.
    if (player->BlitzIsPlaying() || GameData::BlitzFillAmount() >= kBlitzFull) {
        ComingSoon::Open("the blitz promotion");
    }
}

void MainUI::TryToSyncOfferWall() {
    auto* api = APIManager::Instance();
    if (!api || !api->PlayerData().IsABTest_B(ABTestType::offerwall)) {
        return;
    }
    const OfferWallReward& reward = api->CurrentOfferWall();
    // An empty message id means there is no offer wall message to deal with.
    if (reward.msg_id.empty()) {
        return;
    }
    // The id is known but the reward is not, so the message is requested and the dialog has to
    // wait for a later opening.
    if (!reward.has_reward) {
        api->GetMessage();
        return;
    }
    if (auto* dialog = UIManager::FindPanel<SpecialDialogUI>()) {
        // The message id goes along with the amount, so a reward of 5 is passed as "X5" and its
        // id.
        dialog->OpenDialog(SpecialDialogUI::SpecailDialogType::SlotsReward,
                           {"X" + std::to_string(reward.reward_amount), reward.msg_id});
    }
}

// ---- the new player's prize ----

void MainUI::OpenNewPlayerReward() {
    auto* player = Player();
    // Opens only while the login data marks the prize with 0; any other value keeps the panel
    // closed.
    if (player && player->LoginData().slots_info.new_user_reward_iphone == 0) {
        SetActive(panel_NewPlayerReward, true);
    }
}

void MainUI::OnClickRequestNewPlayerReward() {
    UiSound::PlayButton();
    ShowWaiting(true);
    auto self = GetHandle<MainUI>();
    SlotsEntry::RequestNewPlayerReward(
        [self](const JsonValue&) {
            // The overlay goes before the handle is checked, so it is lifted even if this screen
            // was destroyed in the meantime. The event is sent in that case too.
            ShowWaiting(false);
            if (auto* main = self.Get()) {
                SetActive(main->panel_NewPlayerReward, false);
                main->FlyNewPlayerPrize();
            }
            // Failure below sends no event and leaves the prize panel open, so the player can
            // press claim again.
            GameTool::SendEvent("Reward_item_10");
        },
        [](long, const std::string&) { ShowWaiting(false); });
}

void MainUI::FlyNewPlayerPrize() {
    auto* fly = imageEffect_iPhone ? imageEffect_iPhone->GetComponent<FlyEffect>() : nullptr;
    // The flight is decoration: if a piece is missing it is skipped, and the claim has succeeded
    // already.
    if (!fly || !effect_begin_position || !effect_end_position) {
        return;
    }
    // The picture is hidden through a handle because it may be destroyed before the flight ends.
    engine::Handle<engine::GameObject> prize = imageEffect_iPhone->GetHandle();
    imageEffect_iPhone->SetActive(true);
    // The reward panel is already hidden here; its marker only supplies the starting position,
    // read once before Play.
    fly->Init(EffectSpace::WorldPosition(*effect_begin_position), EffectSpace::WorldPosition(*effect_end_position),
              [prize] {
                  if (auto* object = prize.Get()) {
                      object->SetActive(false);
                  }
              });
    fly->Play();
}

}  // namespace game
