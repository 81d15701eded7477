/*
 * Runs the slot machine's panel: it binds the widgets, dresses them in the chosen theme, shows the
 * player's counters and turns button input into calls on SlotsManager. Init must come first, since
 * it binds the widgets and attaches the controller; OpenUI(theme) then stores the theme that the
 * later refreshes read. A press on the start button ends in EndPress, by release or by a long
 * hold, and starts a spin there. The extra-spin offer has its own countdown, and declining it,
 * letting it run out or receiving its spins all close it through CloseWatchAdUI.
 */
#include "game/slots/SlotsUI.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/ads/InterstitialAdManager.h"
#include "game/ads/KLADExtension.h"
#include "game/analytics/EventReportManager.h"
#include "game/analytics/GameToolEvents.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsController.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SlotsVisitHooks.h"
#include "game/ui/ClickGuard.h"
#include "game/ui/MainUI.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/UiText.h"

namespace game {
namespace {

// The dice bar shows progress p (0..100) as p / 100 * 0.76 + 0.12 of its length.
constexpr float kDiceFillShare = 0.76f;
// The fill runs from 0.12 to 0.88: at progress 50 it is 0.5 * 0.76 + 0.12 = 0.5.
constexpr float kDiceFillStart = 0.12f;
constexpr float kFullCharge = 100.0f;

// A button's click as a panel call that checks the panel still exists.
template <class Action>
void OnClickOf(engine::ui::Button* button, engine::Handle<SlotsUI> self, Action action) {
    // The handle is resolved again on each click, so a click that arrives after the panel is gone
    // does nothing. A button the layout lacks is skipped.
    if (button) {
        button->OnClick().Connect([self, action] {
            if (auto* panel = self.Get()) {
                (panel->*action)();
            }
        });
    }
}

// Accepts null, so callers can pass a widget the layout may not have.
void Show(engine::GameObject* object, bool show) {
    if (object) {
        object->SetActive(show);
    }
}

// When the lookup gives no sprite, the image keeps the one it had.
void SetImageSprite(engine::ui::Image* image, const std::optional<SpriteRef>& sprite) {
    if (image && sprite) {
        image->SetSprite(sprite->atlas, sprite->name);
    }
}

}  // namespace

// A second call returns at once, so the buttons are not connected twice and one click does not run
// its action twice. BindWidgets has to run before ConnectButtons, which uses the button pointers
// it fills in.
void SlotsUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    BindWidgets();
    if (auto* machine = engine::ui::BindObject(Owner(), "machine")) {
        // Uses the controller already on the machine object and adds one only when there is none.
        slots_ctrl = machine->GetComponent<SlotsController>();
        if (!slots_ctrl) {
            slots_ctrl = &machine->AddComponent<SlotsController>();
        }
        // The back pointer is set before InitSlotsUI, so the controller can already reach the
        // panel during its setup.
        slots_ctrl->panel = this;
        slots_ctrl->InitSlotsUI();
    }
    ConnectButtons();
    // Both subscriptions are made together and only once; without a UIManager neither is made and
    // registered_ stays false. The callbacks capture a raw this, so the panel's handle is passed
    // along with each.
    if (auto* manager = UIManager::Instance(); manager && !registered_) {
        registered_ = true;
        manager->RegisterSoundRefresh([this](bool) { RefreshSoundBtn(); }, GetHandle());
        GameData::Signals().blitzFillChanged.Connect([this] { SetBlitzFillAmount(GameData::BlitzFillAmount()); },
                                                     GetHandle());
    }
    Show(obj_WatchAD, false);
    Show(btn_slot_stop ? &btn_slot_stop->Owner() : nullptr, false);
    RefreshSoundBtn();
}

void SlotsUI::BindWidgets() {
    using engine::ui::Bind;
    using engine::ui::BindObject;
    // Paths are relative to the panel's root and must match the object names in the layout. The
    // methods below test the widgets for null before using them, so keep that up when adding one.
    auto& root = Owner();
    img_bg = Bind<engine::ui::Image>(root, "img_bg");
    img_slots_bg = Bind<engine::ui::Image>(root, "machine/img_bg");
    img_title = Bind<engine::ui::Image>(root, "img_title");
    txt_title = Bind<engine::ui::Text>(root, "img_title/txt_title");
    img_jackpot_bg = Bind<engine::ui::Image>(root, "img_jackpot_bg");
    img_jackpot_icon = Bind<engine::ui::Image>(root, "img_jackpot_bg/img_jackpot_icon");
    txt_jackpot_money_amount = Bind<engine::ui::Text>(root, "img_jackpot_bg/txt_jackpot_money_amount");
    btn_slots_start = Bind<engine::ui::Button>(root, "btn_slots_start");
    btn_slot_stop = Bind<engine::ui::Button>(root, "btn_slot_stop");
    txt_spin_count = Bind<engine::ui::Text>(root, "img_count_bg/txt_spin_count");
    txt_tips = Bind<engine::ui::Text>(root, "img_tips_bg/txt_tips");
    obj_panel_dice = BindObject(root, "obj_panel_dice");
    trans_dice_icon = BindObject(root, "obj_panel_dice/icon_dice");
    txt_dice_amount = Bind<engine::ui::Text>(root, "obj_panel_dice/icon_dice/txt_dice_amount");
    txt_dice_rate = Bind<engine::ui::Text>(root, "obj_panel_dice/txt_dice_rate");
    img_fill_bar = Bind<engine::ui::Image>(root, "obj_panel_dice/img_bar_bg/img_fill_bar");
    obj_panel_blitz = BindObject(root, "obj_panel_blitz");
    img_blitz_fill_bar = Bind<engine::ui::Image>(root, "obj_panel_blitz/img_bar_bg/img_blitz_fill_bar");
    trans_blitz_icon = BindObject(root, "obj_panel_blitz/trans_blitz_icon");
    chips_particle = BindObject(root, "chips_particle");
    obj_hand = BindObject(root, "obj_hand");
    voice_open = BindObject(root, "btn_sound/voice_open");
    voice_close = BindObject(root, "btn_sound/voice_close");
    obj_WatchAD = BindObject(root, "obj_WatchAD");
    btn_watchad = Bind<engine::ui::Button>(root, "obj_WatchAD/img_offer_panel/btn_watchad");
    txt_cd_timer = Bind<engine::ui::Text>(root, "obj_WatchAD/img_offer_panel/txt_cd_timer");
}

void SlotsUI::ConnectButtons() {
    auto self = GetHandle<SlotsUI>();
    auto& root = Owner();
    if (btn_slots_start) {
        // Start listens to press and release rather than to a click, because the length of the
        // press decides between a single spin and auto-spin.
        btn_slots_start->OnPress().Connect([self] {
            if (auto* panel = self.Get()) {
                panel->OnPressDown();
            }
        });
        btn_slots_start->OnRelease().Connect([self] {
            if (auto* panel = self.Get()) {
                panel->OnPressUp();
            }
        });
    }
    OnClickOf(btn_slot_stop, self, &SlotsUI::OnClickStop);
    OnClickOf(engine::ui::Bind<engine::ui::Button>(root, "btn_back"), self, &SlotsUI::ReturnToMainUI);
    OnClickOf(engine::ui::Bind<engine::ui::Button>(root, "btn_sound"), self, &SlotsUI::OnClickVoiceBtn);
    OnClickOf(btn_watchad, self, &SlotsUI::OnClickWatchAD);
    OnClickOf(engine::ui::Bind<engine::ui::Button>(root, "obj_WatchAD/img_offer_panel/btn_cancel"), self,
              &SlotsUI::OnClickCancelWatchAD);
}

// ---- opening ----

void SlotsUI::OpenUI(int theme) {
    // With no player or no spins for this theme the panel does not open, and themeType keeps its
    // former value.
    auto* player = SlotsManager::Player();
    if (!player || player->GetSlotsSpinCount(theme) <= 0) {
        Debuger::Log(">>>>>theme " + std::to_string(theme) + " has no spins left; the machine stays closed");
        return;
    }
    Debuger::Log(">>>>>>打开slots界面，theme：" + std::to_string(theme));
    // Must be set before OpenUI(), where InitSlots and RefreshSpinCount read it.
    themeType = theme;
    OpenUI();
}

void SlotsUI::OpenUI() {
    // The theme and all counters are brought up to date before LayerBase::OpenUI, so the panel
    // does not open with the last visit's content. CloseWatchAdUI is part of this: it clears an
    // offer left over from an earlier visit.
    InitSlots();
    RefreshSpinCount();
    RefreshGuideHand();
    RefreshDice();
    RefreshBlitz();
    RefreshSoundBtn();
    CloseWatchAdUI();
    LayerBase::OpenUI();
    if (auto* manager = SlotsManager::Instance()) {
        manager->InterstitialAd().PlayInterstitialAd(InterstitialAdType::begin_Slots);
    }
    EventReportManager::SlotsStart();
    auto* player = SlotsManager::Player();
    // The hook is called only for players in group B of both tests, and only if one has been set.
    if (player && player->IsABTest_B(ABTestType::money_box) && player->IsABTest_B(ABTestType::fruit)) {
        if (const auto& open = SlotsVisitHooks::Get().openFunctionButtons) {
            open(false);
        }
    }
}

void SlotsUI::CloseUI() {
    // A countdown left running could reach zero after the panel has closed and call
    // SlotsFinish_finnal through OnClickCancelWatchAD.
    StopWatchAdTimer();
    LayerBase::CloseUI();
}

void SlotsUI::InitSlots() {
    auto* manager = SlotsManager::Instance();
    if (!manager) {
        Debuger::LogError(">>>>>no slots manager: the machine shows no theme");
        return;
    }
    // The theme's resources are set up first, because ShowTheme reads its sprites and theme number
    // from the manager. The not-hit value restarts at 0 for each visit.
    manager->InitSlotsResource(themeType);
    manager->SetResultNotHit(0);
    if (slots_ctrl) {
        slots_ctrl->SetResult();
    }
    ShowTheme();
    Show(btn_slot_stop ? &btn_slot_stop->Owner() : nullptr, false);
}

void SlotsUI::ShowTheme() {
    // Used without a null check: InitSlots, the caller, has already made sure that the manager
    // exists.
    auto* manager = SlotsManager::Instance();
    SetImageSprite(img_slots_bg, manager->GetSprite("img_bg_slots"));
    if (img_slots_bg) {
        // The size is taken after the sprite is set, so that it follows the new theme's image.
        img_slots_bg->SetNativeSize();
    }
    SetImageSprite(img_bg, manager->GetSprite("img_bg"));
    SetImageSprite(img_title, manager->GetSprite("img_title"));
    SetImageSprite(img_jackpot_bg, manager->GetSprite("img_bg_jackpot"));
    SetImageSprite(img_jackpot_icon, manager->GetSprite("img_7"));
    int theme = manager->ThemeID();
    // The title's key is built from the number: theme 3 looks up "str_slots_theme_3".
    UiText::SetUnlessEmpty(txt_title, LocalizationManager::Instance().Get("str_slots_theme_" + std::to_string(theme)));
    auto* api = APIManager::Instance();
    // Without an APIManager the jackpot reads 0.
    int jackpot = api ? api->ConfigMgr().GetJackPot(theme) : 0;
    if (txt_jackpot_money_amount) {
        txt_jackpot_money_amount->SetText(LocalizationManager::Instance().Get("str_doller") + std::to_string(jackpot));
    }
}

// ---- what the panel shows ----

void SlotsUI::RefreshSpinCount() {
    auto* player = SlotsManager::Player();
    // A missing player or a negative count shows as 0.
    int left = player ? std::max(0, player->GetSlotsSpinCount(themeType)) : 0;
    if (txt_spin_count) {
        txt_spin_count->SetText(std::to_string(left));
    }
    // The comparison is strict: exactly kManySpinsLeft spins already give txt_256.
    SetTipsKey(left > kManySpinsLeft ? "txt_254" : "txt_256");
    RefreshGuideHand();
}

void SlotsUI::SetTipsKey(const char* key) {
    if (txt_tips) {
        txt_tips->SetText(LocalizationManager::Instance().Get(key));
    }
}

// The hand points the way only until the total of slots played rises above 0.
void SlotsUI::RefreshGuideHand() { ShowGuideHand(GameData::TotalSlots() <= 0); }

void SlotsUI::ShowGuideHand(bool show) { Show(obj_hand, show); }

void SlotsUI::RefreshDice() {
    auto* player = SlotsManager::Player();
    // A closed dice board, or no player, hides the whole panel and leaves its texts as they were.
    bool open = player && player->GetDiceIsOpen();
    Show(obj_panel_dice, open);
    if (!open) {
        return;
    }
    auto* config = ConfigManager::Instance();
    int maxDice = config ? config->GlobleParam().MaxDiceAmount : 0;
    int dice = player->DiceAmount();
    // A full board shows 0% whatever DiceRate says, as does a missing config, which makes the
    // maximum 0. Below the maximum the rate is held within 0..100, so the bar stays within its
    // range.
    int progress = dice < maxDice ? std::clamp(player->DiceRate(), 0, 100) : 0;
    if (txt_dice_amount) {
        txt_dice_amount->SetText(std::to_string(dice));
    }
    if (txt_dice_rate) {
        txt_dice_rate->SetText(std::to_string(progress) + "%");
    }
    if (img_fill_bar) {
        img_fill_bar->SetFillAmount(static_cast<float>(progress) / 100.0f * kDiceFillShare + kDiceFillStart);
    }
}

void SlotsUI::RefreshBlitz() {
    auto* player = SlotsManager::Player();
    bool shown = player && player->IsABTest_B(ABTestType::blitz);
    Show(obj_panel_blitz, shown);
    if (shown) {
        SetBlitzFillAmount(GameData::BlitzFillAmount());
    }
}

void SlotsUI::SetBlitzFillAmount(int amount) {
    if (img_blitz_fill_bar) {
        // Unlike the dice bar this one has no offset: an amount of 25 fills 0.25.
        img_blitz_fill_bar->SetFillAmount(static_cast<float>(amount) / kFullCharge);
    }
}

void SlotsUI::RefreshSoundBtn() {
    bool on = GameData::Sound();
    Show(voice_open, on);
    Show(voice_close, !on);
}

// ---- buttons ----

void SlotsUI::OnPressDown() {
    // Only starts the timing; the spin itself begins in EndPress.
    bSpinPressDown = true;
    fPressDownTime = 0;
}

// Times a press in progress and ends it as soon as the hold is long enough, while the button is
// still down, so auto-spin does not wait for the release.
void SlotsUI::Update() {
    if (!bSpinPressDown) {
        return;
    }
    if (auto* engine = engine::Engine::Current()) {
        // Unscaled time keeps the hold equally long when the game's time scale changes.
        fPressDownTime += static_cast<float>(engine->Clock().UnscaledDeltaTime());
    }
    if (fPressDownTime >= kAutoSpinHoldSeconds) {
        EndPress();
    }
}

void SlotsUI::OnPressUp() {
    // After a long hold Update has already ended the press and cleared the flag, so the release
    // that follows does not start a second spin.
    if (bSpinPressDown) {
        EndPress();
    }
}

// A press ends once, released or held long enough: held, it switches auto-spin on.
void SlotsUI::EndPress() {
    // Cleared before anything else, so the press counts as over even when there is no manager to
    // start a spin.
    bSpinPressDown = false;
    auto* manager = SlotsManager::Instance();
    if (!manager) {
        return;
    }
    if (fPressDownTime >= kAutoSpinHoldSeconds) {
        // Auto-spin is switched on before StartSlots, so the first spin already runs with the flag
        // set; a short press leaves the flag as it is.
        manager->SetIsAutoSlot(true);
        Show(btn_slot_stop ? &btn_slot_stop->Owner() : nullptr, true);
    }
    manager->StartSlots(true);
}

// Clears the auto-spin flag and hides the button; it gives the reels no order to stop.
void SlotsUI::OnClickStop() {
    if (auto* manager = SlotsManager::Instance()) {
        manager->SetIsAutoSlot(false);
    }
    Show(btn_slot_stop ? &btn_slot_stop->Owner() : nullptr, false);
}

void SlotsUI::OnClickVoiceBtn() {
    // The icons are not redrawn here: Init registers RefreshSoundBtn with the UIManager for that.
    GameData::SetSound(!GameData::Sound());
    UiSound::PlayButton();
}

void SlotsUI::ReturnToMainUI() {
    UiSound::PlayButton();
    // The machine closes first, which also ends a running offer countdown, and the main panel
    // opens after it.
    CloseUI();
    if (auto* main = UIManager::FindPanel<MainUI>()) {
        main->OpenUI();
    }
}

// ---- the extra-spin offer ----

bool SlotsUI::IsWatchAdOpen() const { return obj_WatchAD && obj_WatchAD->ActiveSelf(); }

// Shows the offer with a fresh countdown. The button is made clickable again because an earlier
// offer that ran out left it disabled.
void SlotsUI::OpenWatchAdUI() {
    Show(obj_WatchAD, true);
    if (btn_watchad) {
        btn_watchad->SetInteractable(true);
    }
    Show(txt_cd_timer ? &txt_cd_timer->Owner() : nullptr, true);
    watchAD_timer = kWatchAdSeconds;
    // Cancels any earlier countdown first; with two timers running, watchAD_timer would drop by
    // two each second and the first timer's id would be lost.
    StopWatchAdTimer();
    if (auto* engine = engine::Engine::Current()) {
        auto self = GetHandle<SlotsUI>();
        // Ticks once a second in real time. The handle is checked on each tick, since the panel
        // may be gone by then.
        watchAdTimerId_ = engine->Timer().Every(
            1.0,
            [self] {
                if (auto* panel = self.Get()) {
                    panel->RefreshADTimer();
                }
            },
            engine::TimeKind::Real, Owner().GetHandle(), true);
    }
    GameTool::SendEvent(EventReportManager::Slots_extra5_ad_pop);
}

void SlotsUI::RefreshADTimer() {
    // Each tick takes one second off before drawing: from 3 left, the ticks show 2s, 1s and 0s,
    // and the last one also declines the offer.
    --watchAD_timer;
    if (txt_cd_timer) {
        txt_cd_timer->SetText(std::to_string(std::max(0, watchAD_timer)) + "s");
    }
    if (watchAD_timer <= 0) {
        if (btn_watchad) {
            btn_watchad->SetInteractable(false);
        }
        // Running out takes the same path as the cancel button. That path cancels this timer from
        // inside its own tick, so no further tick should be counted on after this call.
        OnClickCancelWatchAD();
    }
}

void SlotsUI::OnClickWatchAD() {
    if (btn_watchad) {
        ClickGuard::PreventMultipleClicks(*btn_watchad, kWatchAdClickGuard);
    }
    // The result only chooses which event is sent. No spins are granted here and the offer stays
    // open; WatchADCallBack is what closes it and plays on.
    if (KLADExtension::OnPlayHigherEcpmVideo(kExtraSpinsAdKey)) {
        GameTool::SendEvent(EventReportManager::Slots_extra5_ad_watched);
    } else {
        GameTool::SendEvent(EventReportManager::Slots_extra5_ad_failed);
    }
}

void SlotsUI::OnClickCancelWatchAD() {
    // The offer is closed and its timer stopped before the visit is finished. The closed event is
    // sent for a tap and for a countdown that ran out alike.
    CloseWatchAdUI();
    if (auto* manager = SlotsManager::Instance()) {
        manager->SlotsFinish_finnal();
    }
    GameTool::SendEvent(EventReportManager::Slots_extra5_ad_closed);
}

void SlotsUI::CloseWatchAdUI() {
    // Timer and window go together, so a hidden offer cannot decline itself later. OpenUI also
    // calls this when no offer is showing.
    StopWatchAdTimer();
    Show(obj_WatchAD, false);
}

void SlotsUI::StopWatchAdTimer() {
    // An id of 0 means no timer is running. The id is cleared even without an engine, so a
    // repeated call does nothing.
    if (watchAdTimerId_ != 0) {
        if (auto* engine = engine::Engine::Current()) {
            engine->Timer().Cancel(watchAdTimerId_);
        }
        watchAdTimerId_ = 0;
    }
}

void SlotsUI::WatchADCallBack() {
    // Stops the countdown before anything else, so it cannot decline an offer that has just been
    // answered, then redraws the count with whatever spins the player now has.
    CloseWatchAdUI();
    RefreshSpinCount();
    auto* manager = SlotsManager::Instance();
    auto* player = SlotsManager::Player();
    if (!manager || !player) {
        return;
    }
    manager->SetResultNotHit(0);
    if (player->GetSlotsSpinCount(themeType) <= 0) {
        // The answer granted nothing: the visit ends as if the offer had been declined.
        Debuger::LogError(">>>>>the extra spins did not arrive; the visit ends");
        manager->SlotsFinish_finnal();
        return;
    }
    // The extra spins play as auto-spin, so the stop button is shown with them. As in EndPress,
    // the flag is set before StartSlots.
    manager->SetIsAutoSlot(true);
    Show(btn_slot_stop ? &btn_slot_stop->Owner() : nullptr, true);
    manager->StartSlots(true);
}

}  // namespace game
