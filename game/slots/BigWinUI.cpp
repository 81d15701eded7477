/*
 * Shows the celebration of a large win and settles whether that win is paid single or doubled.
 * OpenUI compares the win with the design limits, plays one display and, when it ends, shows the
 * ad offer while the round's callback waits in adobjClosedCallback. The watch path, the close
 * button and CloseUI all end in AnswerOffer, which empties that member before running the
 * callback. A waiting callback therefore means an unpaid win, and code that closes the panel must
 * go through AnswerOffer while one is set. The lotto prize uses the same panel without a callback
 * of its own.
 */
#include "game/slots/BigWinUI.h"

#include <functional>
#include <limits>
#include <utility>

#include "engine/GameObject.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/ads/KLADExtension.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsAsset.h"
#include "game/ui/ClickGuard.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/effects/ScaleDampEffect.h"

namespace game {
namespace {

using PanelWidgets::SetShown;
using PanelWidgets::SetText;
using PanelWidgets::ShowSprite;

// Presses on the watch button are ignored this long after one (an ad is starting).
constexpr double kWatchClickGuard = 1.5;

void PlayBurst(engine::ParticleBurst* burst) {
    if (burst) {
        burst->Play();
    }
}

void HideBurst(engine::ParticleBurst* burst) {
    if (burst) {
        burst->Hide();
    }
}

// A player the main screen leads into the first machine sees no offer (slots_info.new_user_force 0).
bool IsLedNewPlayer() {
    auto* api = APIManager::Instance();
    return api && api->PlayerData().LoginData().slots_info.new_user_force == 0;
}

SlotsAsset Thresholds() {
    auto* config = ConfigManager::Instance();
    if (!config) {
        Debuger::LogError(">>>>>BigWinUI: no ConfigManager, no win is big enough to show");
        SlotsAsset none;
        // No finite win reaches an infinite limit, so OpenUI answers the callback at once and the
        // round goes on unpresented.
        none.BigWin_limit = none.EpicWin_limit = std::numeric_limits<float>::infinity();
        return none;
    }
    return config->Table<SlotsAsset>();
}

}  // namespace

void BigWinUI::Init() {
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    BindLayout();
    // OnEnable connects the buttons as well; the two calls do not add up because
    // ConnectOfferButtons drops the old connections first.
    ConnectOfferButtons();
    HideAllDisplays();
    SetShown(adobj, false);
}

void BigWinUI::BindLayout() {
    auto& root = Owner();
    bigwin_effect = engine::ui::Bind<ScaleDampEffect>(root, "bigwin_effect");
    txt_money_value = engine::ui::Bind<engine::ui::Text>(root, "bigwin_effect/txt_money_value");
    epicwin_effect = engine::ui::Bind<ScaleDampEffect>(root, "epicwin_effect");
    txt_money_value_epic = engine::ui::Bind<engine::ui::Text>(root, "epicwin_effect/txt_money_value_epic");
    lottowin_effect = engine::ui::Bind<ScaleDampEffect>(root, "lottowin_effect");
    img_lotto_icon = engine::ui::Bind<engine::ui::Image>(root, "lottowin_effect/img_lotto_icon");
    txt_lotto_amount = engine::ui::Bind<engine::ui::Text>(root, "lottowin_effect/txt_lotto_amount");
    img_win_rays = engine::ui::BindObject(root, "img_win_rays");
    star_vfx = engine::ui::Bind<engine::ParticleBurst>(root, "star_vfx");
    money_particle = engine::ui::Bind<engine::ParticleBurst>(root, "money_particle");
    chips_particle = engine::ui::Bind<engine::ParticleBurst>(root, "chips_particle");
    adobj = engine::ui::BindObject(root, "adobj");
    btn_closeAdObj = engine::ui::Bind<engine::ui::Button>(root, "adobj/content/btn_closeAdObj");
    btn_watchAd = engine::ui::Bind<engine::ui::Button>(root, "adobj/content/btn_watchAd");
    img_cicon = engine::ui::Bind<engine::ui::Image>(root, "adobj/content/amount/img_cicon");
    txt_amount = engine::ui::Bind<engine::ui::Text>(root, "adobj/content/amount/txt_amount");
    txt_wintype = engine::ui::Bind<engine::ui::Text>(root, "adobj/content/txt_wintype");
}

// The offer's buttons answer only while the panel is enabled.
void BigWinUI::OnEnable() { ConnectOfferButtons(); }

void BigWinUI::OnDisable() { DisconnectOfferButtons(); }

void BigWinUI::ConnectOfferButtons() {
    // Without this a second call would leave two handlers on a button, and one press would run its
    // action twice.
    DisconnectOfferButtons();
    auto self = GetHandle<BigWinUI>();
    if (btn_watchAd) {
        offerConnections_.push_back(btn_watchAd->OnClick().Connect([self] {
            if (auto* panel = self.Get()) {
                panel->OnClickWatchAdBtn();
            }
        }));
    }
    if (btn_closeAdObj) {
        offerConnections_.push_back(btn_closeAdObj->OnClick().Connect([self] {
            if (auto* panel = self.Get()) {
                panel->CloseAdobj();
            }
        }));
    }
}

void BigWinUI::DisconnectOfferButtons() {
    for (auto& connection : offerConnections_) {
        connection.Disconnect();
    }
    offerConnections_.clear();
}

// ---- a slot win ----

bool BigWinUI::OpenUI(float money, CurrencyType ctype, WinClosedCallback callback, int /*fruitid*/) {
    if (adobjClosedCallback) {
        // A win still waiting for its answer is paid single before the next one shows.
        Debuger::LogError(">>>>>BigWinUI: a new win while the offer waited; the waiting win is paid single");
        AnswerOffer(false, std::nullopt, std::nullopt);
    }
    SetShown(adobj, false);
    const SlotsAsset limits = Thresholds();
    // The limits are inclusive and tied to a currency. With limits of 500 chips and 20 money, 500
    // chips is big, 499 chips is neither, and 500 money is epic, not big.
    const bool big = ctype == CurrencyType::chips && money >= limits.BigWin_limit;
    const bool epic = ctype == CurrencyType::money && money >= limits.EpicWin_limit;
    if (!big && !epic) {
        if (callback) {
            callback(false, std::nullopt, std::nullopt);
        }
        return false;
    }
    LayerBase::OpenUI();
    ShowWinDisplay(money, ctype);
    ScaleDampEffect* display = big ? bigwin_effect : epicwin_effect;
    auto self = GetHandle<BigWinUI>();
    if (IsLedNewPlayer()) {
        // The callback is not stored here: the round goes on while the display is still playing,
        // and the display's end just closes the panel. CloseUI then finds no win to answer, so the
        // callback cannot run a second time.
        StartDisplay(display, [self] {
            if (auto* panel = self.Get()) {
                panel->ClosePanel();
            }
        });
        if (callback) {
            callback(false, std::nullopt, std::nullopt);
        }
        return false;
    }
    // Stored before the display starts, because StartDisplay runs the completion at once when the
    // display is missing, and the offer's buttons need a callback to answer.
    adobjClosedCallback = std::move(callback);
    StartDisplay(display, [self] {
        if (auto* panel = self.Get()) {
            panel->ShowOffer();
        }
    });
    return true;
}

void BigWinUI::ShowWinDisplay(float money, CurrencyType ctype) {
    const bool chips = ctype == CurrencyType::chips;
    const SpriteRef& icon = chips ? chipssprite : moneysprite;
    ShowSprite(img_cicon, icon);
    if (txt_amount) {
        txt_amount->SetColor(chips ? chipcolor : moneycolor);
    }
    // The offer shows chips as a whole number, with the cast cutting the fraction (1250.9 becomes
    // 1250), while money keeps the two-decimal formatter that the displays use.
    SetText(txt_amount, chips ? GameTool::IntToString(static_cast<int>(money)) : GameTool::TwoCountNumber(money));
    SetText(txt_wintype, LocalizationManager::Instance().Get(chips ? "txt_284" : "txt_285"));
    // Must come before the calls below: it also hides the rays and the particle bursts, so running
    // it later would undo what this win has just started.
    HideAllDisplays();
    SetShown(img_win_rays, true);
    if (chips) {
        SetText(txt_money_value, GameTool::TwoCountNumber(money));
        SetShown(bigwin_effect, true);
        PlayBurst(chips_particle);
        UiSound::Play(sfx_audio::slots_reward_bigwin);
    } else {
        SetText(txt_money_value_epic, GameTool::TwoCountNumber(money));
        SetShown(epicwin_effect, true);
        PlayBurst(star_vfx);
        PlayBurst(money_particle);
        UiSound::Play(sfx_audio::slots_reward_epicwin);
    }
}

void BigWinUI::StartDisplay(ScaleDampEffect* display, std::function<void()> completion) {
    if (!display) {
        // Without its display (a broken layout) the panel goes straight to what follows it.
        completion();
        return;
    }
    display->Init(std::move(completion), 0, kDisplayPauseSeconds);
    display->Play();
}

void BigWinUI::ShowOffer() {
    SetShown(adobj, true);
    if (btn_watchAd) {
        // A new offer starts with the button enabled, whatever state the previous press left it
        // in.
        btn_watchAd->SetInteractable(true);
    }
}

// ---- the double-your-win offer ----

void BigWinUI::OnClickWatchAdBtn() {
    UiSound::PlayButton();
    if (btn_watchAd) {
        ClickGuard::PreventMultipleClicks(*btn_watchAd, kWatchClickGuard);
    }
    // Nothing is paid here, even when an ad starts. The win keeps waiting until RequestAd reports
    // the ad as paid or the offer is closed.
    if (!KLADExtension::OnPlayHigherEcpmVideo(kDoubleAdKey)) {
        // No ad to show (the no-video tip is up): the offer stays, and its close button pays the win single.
        Debuger::Log(">>>>>BigWinUI: no ad to double the win");
    }
}

void BigWinUI::RequestAd(const std::string& network_id, const std::string& network_name,
                         const std::string& network_worth) {
    WatchAd(network_id, network_name, network_worth);
}

void BigWinUI::WatchAd(const std::string& network_id, const std::string& network_name,
                       const std::string& /*network_worth*/) {
    // An ad can report after its win was already answered, for example when the panel was closed
    // meanwhile; doubling then would have no win to apply to.
    if (!adobjClosedCallback) {
        Debuger::LogError(">>>>>BigWinUI: an ad paid but no win waits to be doubled");
        return;
    }
    // The ad reports its id before its name, but AnswerOffer and the callback take the name first.
    // Both are strings, so swapped arguments would still compile.
    AnswerOffer(true, network_name, network_id);
}

void BigWinUI::CloseAdobj() {
    UiSound::PlayButton();
    AnswerOffer(false, std::nullopt, std::nullopt);
}

void BigWinUI::AnswerOffer(bool doubled, const std::optional<std::string>& network_name,
                           const std::optional<std::string>& network_id) {
    // Taken first: the callback runs once, whatever it opens or closes.
    WinClosedCallback callback = std::exchange(adobjClosedCallback, nullptr);
    SetShown(adobj, false);
    ClosePanel();
    // Runs last, after the panel is closed, because the callback may open the next win on this
    // same panel. Closing afterwards would take that new display away.
    if (callback) {
        callback(doubled, network_name, network_id);
    }
}

void BigWinUI::CloseUI() {
    if (adobjClosedCallback) {
        // Closed with the offer still open (the whole screen was reset): the win is paid single.
        AnswerOffer(false, std::nullopt, std::nullopt);
        return;
    }
    // Reached when no win waits, such as after a lotto prize. AnswerOffer calls ClosePanel
    // directly too, so closing does not come back through this override.
    ClosePanel();
}

void BigWinUI::ClosePanel() {
    SetShown(img_win_rays, false);
    LayerBase::CloseUI();
}

// ---- the lotto prize ----

void BigWinUI::PlayLottoWin(CurrencyType type, const std::string& amount) {
    // A slot win still waiting is not answered here. Its offer is hidden, its callback stays, and
    // the CloseUI at the end of the lotto display pays it single.
    LayerBase::OpenUI();
    HideAllDisplays();
    SetShown(adobj, false);
    PlayBurst(star_vfx);
    SetText(txt_lotto_amount, amount);
    if (auto* manager = UIManager::Instance()) {
        ShowSprite(img_lotto_icon, manager->GetCurrencyIcon(static_cast<int>(type)));
    }
    SetShown(lottowin_effect, true);
    SetShown(img_win_rays, true);
    auto self = GetHandle<BigWinUI>();
    StartDisplay(lottowin_effect, [self] {
        if (auto* panel = self.Get()) {
            panel->CloseUI();
        }
    });
    PlayBurst(chips_particle);
    UiSound::Play(sfx_audio::slots_reward_bigwin);
}

// Leaves the offer alone; OpenUI, Init and PlayLottoWin hide adobj themselves.
void BigWinUI::HideAllDisplays() {
    SetShown(bigwin_effect, false);
    SetShown(epicwin_effect, false);
    SetShown(lottowin_effect, false);
    SetShown(img_win_rays, false);
    HideBurst(star_vfx);
    HideBurst(money_particle);
    HideBurst(chips_particle);
}

}  // namespace game
