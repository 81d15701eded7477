/*
 * Shows one slot machine's card and turns a tap into entering the machine or playing an ad for it.
 * InitUI gives the card its theme; UpdateItem then sets canEnter_ from the player's spin count,
 * and the per-frame countdown can set it too. A tap on a locked card starts an ad, RequestAd asks
 * the server for the entry, and OnEnteredByAd stores the answer and opens the machine. willLock
 * carries across these calls whether the theme's video lock bit is to be flipped.
 */
#include "game/slots/UISlotsCardItem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/QString.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/GameToolJson.h"
#include "game/server/JsonTool.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerHooks.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsEntry.h"
#include "game/ui/ComingSoon.h"
#include "game/ui/MainUI.h"
#include "game/ui/ScreenHelpers.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/UiText.h"
#include "game/ui/WaitingUI.h"

namespace game {
namespace {

using ScreenHelpers::SetActive;
using ScreenHelpers::ShowWaiting;

constexpr int kSmallJackpot = 25;
constexpr int kBigJackpot = 44;
// Themes an organic iOS player enters through the watch-an-ad panel.
constexpr int kOrganicAdThemes[] = {1, 5, 9};

}  // namespace

// Both limits belong to the middle frame: 24 gives 1, 25 and 44 give 2, 45 gives 3.
int UISlotsCardItem::FrameIndex(int jackpotAmount) {
    if (jackpotAmount < kSmallJackpot) {
        return 1;
    }
    return jackpotAmount > kBigJackpot ? 3 : 2;
}

void UISlotsCardItem::Awake() {
    BindParts();
    // The currency sign is the language's.
    UiText::FollowLanguage(*this, [this] { ShowJackpot(); });
}

void UISlotsCardItem::BindParts() {
    auto& root = Owner();
    button = root.GetComponent<engine::ui::Button>();
    img_slots_frame = root.GetComponent<engine::ui::Image>();
    img_slots_icon = engine::ui::Bind<engine::ui::Image>(root, "img_slots_icon");
    txt_jackpot_amount = engine::ui::Bind<engine::ui::Text>(root, "txt_jackpot_amount");
    obj_bg_count = engine::ui::BindObject(root, "obj_bg_count");
    txt_slots_count = engine::ui::Bind<engine::ui::Text>(root, "obj_bg_count/txt_slots_count");
    img_admask = engine::ui::BindObject(root, "img_admask");
    obj_nexttime = engine::ui::BindObject(root, "img_admask/obj_nexttime");
    txt_nexttime = engine::ui::Bind<engine::ui::Text>(root, "img_admask/obj_nexttime/txt_nexttime");
    img_ad = engine::ui::BindObject(root, "img_admask/img_ad");
    if (button) {
        button->OnClick().Connect([this] { OnClickCallBack(); }, GetHandle());
    }
}

void UISlotsCardItem::InitUI(int theme, int jackpotAmount) {
    // The theme and jackpot are stored first because the refresh methods called below read them
    // from the fields.
    theme_id = theme;
    jackpot = jackpotAmount;
    if (img_slots_icon) {
        img_slots_icon->SetSprite(kCardAtlas, sprite_name_icon + std::to_string(theme));
    }
    if (img_slots_frame) {
        img_slots_frame->SetSprite(kCardAtlas, sprite_name_frame + std::to_string(FrameIndex(jackpotAmount)));
    }
    ShowJackpot();
    UpdateItem();
    RefreshExtraCount();
}

void UISlotsCardItem::ShowJackpot() {
    // A language change may reach a card that InitUI has not filled yet; without a theme above 0
    // there is no amount to write.
    if (txt_jackpot_amount && theme_id > 0) {
        txt_jackpot_amount->SetText(LocalizationManager::Instance().Get("str_doller") + std::to_string(jackpot));
    }
}

bool UISlotsCardItem::UpdateItem() {
    auto* api = APIManager::Instance();
    // Without an API manager the card counts as locked.
    canEnter_ = api && api->PlayerData().GetSlotsSpinCount(theme_id) > 0;
    SetActive(img_admask, !canEnter_);
    // For a theme with a countdown the text is left alone here, as RefreshCountDown rewrites it
    // each frame while the card is locked.
    if (!ShowsCountDown()) {
        SetCountDownText("");
    }
    SetActive(img_ad, !GameData::IsSlotsVideoLockBitSet(theme_id));
    return canEnter_;
}

void UISlotsCardItem::RefreshExtraCount() {
    auto* api = APIManager::Instance();
    int extra = api ? api->PlayerData().GetSlotsExtraCount(theme_id) : 0;
    // An extra count of 1 shows no badge; the number appears from 2 up.
    bool shown = extra > 1;
    SetActive(obj_bg_count, shown);
    if (shown && txt_slots_count) {
        txt_slots_count->SetText(std::to_string(extra));
    }
}

bool UISlotsCardItem::ShowsCountDown() const {
    auto* api = APIManager::Instance();
    return api && theme_id <= api->ConfigMgr().ConfigData().other_configs.count_down_num;
}

void UISlotsCardItem::Update() { RefreshCountDown(); }

void UISlotsCardItem::RefreshCountDown() {
    auto* api = APIManager::Instance();
    // Once canEnter_ is true the countdown rests until UpdateItem locks the card again.
    if (!api || api->API_State() != APIState::config || canEnter_ || !ShowsCountDown()) {
        return;
    }
    std::int64_t stamp = CountDownStamp();
    if (stamp <= 0) {
        SetCountDownText("");
        return;
    }
    std::int64_t remaining = stamp - api->GetServerTime();
    if (remaining <= 0) {
        // UpdateItem can lock the card again while the stamp is still the old one. Remembering the
        // stamp keeps that from asking for another sync; a new stamp that runs out asks once more.
        if (stamp != syncedStamp_) {
            syncedStamp_ = stamp;
            SlotsEntry::TryToSyncGame();
        }
        // The card opens at once, without waiting for the sync's answer, and the text is written a
        // last time with zero seconds.
        canEnter_ = true;
        SetActive(img_admask, false);
        remaining = 0;
    }
    ShowCountDownText(remaining);
}

std::int64_t UISlotsCardItem::CountDownStamp() const {
    auto* api = APIManager::Instance();
    if (!api || theme_id < 1) {
        return 0;
    }
    const auto& countDown = api->PlayerData().LoginData().slots_info.count_down;
    // Theme ids start at 1 and the list at 0, so theme 3 reads entry 2. A list too short for the
    // theme gives 0, which the caller takes as no countdown.
    auto index = static_cast<std::size_t>(theme_id - 1);
    return index < countDown.size() ? countDown[index] : 0;
}

void UISlotsCardItem::ShowCountDownText(std::int64_t seconds) {
    std::string pattern = LocalizationManager::Instance().Get("txt_283");
    SetCountDownText(FormatPlaceholders(pattern, {QString::TimeFormat_HMS(std::max<std::int64_t>(0, seconds))}));
}

void UISlotsCardItem::SetCountDownText(const std::string& text) {
    if (txt_nexttime) {
        txt_nexttime->SetText(text);
    }
    // The plate under the text covers the dimmed jackpot only while there is a time to show.
    SetActive(obj_nexttime, !text.empty());
}

void UISlotsCardItem::OnClickCallBack() {
    if (!canEnter_) {
        OnClickWatchAdBtn();
        return;
    }
    UiSound::PlayButton();
    auto* api = APIManager::Instance();
    if (api && api->PlayerData().IsOrganic_iOS()) {
        auto* main = UIManager::FindPanel<MainUI>();
        bool firstShown = main && !main->slots_cards.empty() && main->slots_cards.front() == this;
        bool adTheme = std::find(std::begin(kOrganicAdThemes), std::end(kOrganicAdThemes), theme_id) !=
                       std::end(kOrganicAdThemes);
        // On organic iOS these themes open directly only when the theme count has reached
        // kThemeCount and this card is the first in the main screen's list.
        if (adTheme && (api->PlayerData().GetThemeCount() < ServerPlayerData::kThemeCount || !firstShown)) {
            ComingSoon::Open("the watch-an-ad entry of theme " + std::to_string(theme_id));
            return;
        }
    }
    SlotsEntry::OpenMachine(theme_id);
}

void UISlotsCardItem::OnClickWatchAdBtn() {
    auto* api = APIManager::Instance();
    auto* main = UIManager::FindPanel<MainUI>();
    if (!api || !main) {
        return;
    }
    // Below the limit, a theme whose lock bit is already set gets only a tip, and any other is
    // marked to have its bit flipped after the entry. From the limit on, the bit is not looked at.
    if (api->PlayerData().LoginData().new_life_ad < kDailyUnlockLimit) {
        if (GameData::IsSlotsVideoLockBitSet(theme_id)) {
            if (auto& tips = ServerHooks::Get().openTips) {
                tips("txt_286");
            }
            return;
        }
        willLock = true;
    }
    // Kept as a zero-based index, so theme 3 is stored as 2; -1 means that no card is waiting for
    // an ad.
    main->currentslotstheme = theme_id - 1;
    if (!SlotsEntry::PlayRewardedVideo(kEnterAdKey)) {
        // No ad started, so no reward will come for this card.
        willLock = false;
        main->currentslotstheme = -1;
    }
}

void UISlotsCardItem::RequestAd(const std::string& network_id, const std::string& network_name,
                                const std::string& /*network_worth*/) {
    ShowWaiting(true);
    // The card may be destroyed before the server answers, so the callbacks hold a handle. The
    // waiting screen is closed first, whether or not the card still exists.
    engine::Handle<UISlotsCardItem> self = GetHandle<UISlotsCardItem>();
    SlotsEntry::EnterLockedTheme(
        network_name, network_id, theme_id,
        [self](const JsonValue& data) {
            ShowWaiting(false);
            if (auto* card = self.Get()) {
                card->OnEnteredByAd(data);
            }
        },
        [self](long, const std::string&) {
            ShowWaiting(false);
            if (auto* card = self.Get()) {
                // The bit was not touched yet, so after a failed request the theme can be tried
                // again.
                card->willLock = false;
            }
        });
}

void UISlotsCardItem::OnEnteredByAd(const JsonValue& data) {
    auto* api = APIManager::Instance();
    if (!api) {
        return;
    }
    auto& login = api->PlayerData().LoginData();
    if (GameTool::JsonHasKey(data, "info")) {
        // Info that cannot be read is logged and the old machine data stays; the entry itself
        // still goes on.
        if (auto info = GameTool::JsonDataToObject<SlotsInfo>(data.at("info"))) {
            login.slots_info = *info;
        } else {
            Debuger::LogError(">>>>>slots/new_life: the answer's info does not read; the machines stay as they were");
        }
    }
    if (GameTool::JsonHasKey(data, "new_life_ad")) {
        login.new_life_ad = JsonTool::GetInt(data, "new_life_ad", login.new_life_ad);
    }
    if (willLock) {
        // The call toggles, so it may run only once per entry: a second flip would clear the bit.
        // willLock was set only after the bit was seen clear, and it is dropped right here.
        GameData::ToggleSlotsVideoLockBit(theme_id);
        willLock = false;
    }
    // Comes last, so the machine opens with the new slot data and ad count already in place.
    SlotsEntry::OpenMachine(theme_id);
}

}  // namespace game
