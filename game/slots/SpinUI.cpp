/*
 * Runs the reward wheel: a press of the start button leads to a reward taken from the player
 * model, a run that stops on that reward's sector, and a payout once its picture has landed. The
 * result is fixed before the wheel moves, so the motion merely shows it. A free spin starts
 * straight from the press, while an ad spin goes on in SpinAdRewarded. Both wait for a running
 * slot sync first and are settled in SpinFinished, where awaitingPayout_ keeps a spin from being
 * paid twice. Callbacks given to the slot sync and the effects hold a handle to the panel and
 * check it before use.
 */
#include "game/slots/SpinUI.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "game/ads/KLADExtension.h"
#include "game/analytics/EventReportManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtansion.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/slots/SlotsAsset.h"
#include "game/slots/SlotsManager.h"
#include "game/slots/SpinReward.h"
#include "game/slots/UISpinItem.h"
#include "game/ui/MainUI.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UIManager.h"
#include "game/ui/UiSound.h"
#include "game/ui/effects/EffectSpace.h"
#include "game/ui/effects/FloatTextEffect.h"
#include "game/ui/effects/FlyEffect.h"

namespace game {
namespace {

using PanelWidgets::OnClickOf;
using PanelWidgets::SetInteractable;
using PanelWidgets::SetShown;
using PanelWidgets::SetText;
using PanelWidgets::ShowSprite;
using PanelWidgets::SpriteOf;

constexpr int kSectorCount = 8;
// Both sector numbers have to agree with the table in CalcEndIndex, where money stops on 4 and
// chips on 0: ShowCurrencyReward takes its large picture from these sectors.
constexpr int kMoneySector = 4;
constexpr int kChipsSector = 0;
// The fruit pictures of the collection, "img_fruit_<n>"; until they are drawn the wheel's fruit face stands in.
constexpr const char* kFruitAtlas = "fruit";

// Null while there is no APIManager, so callers test the result before they use it.
ServerPlayerData* PlayerModel() {
    auto* api = APIManager::Instance();
    return api ? &api->PlayerData() : nullptr;
}

// Without a player model the answer is false, which gives the player the chips face and the
// standard item targets.
bool InGroupB(ABTestType test) {
    auto* model = PlayerModel();
    return model && model->IsABTest_B(test);
}

// Money with two decimals; chips shortened, as the whole number they are paid as.
std::string AmountText(bool money, float amount) {
    // Chips are cut before they are shortened, so 1250.9 is formatted from 1250, the same whole
    // number HoldBackPrizeUntilItLands takes off the balance.
    return money ? GameTool::TwoCountNumber(amount) : GameTool::SimplifyNumber(std::floor(amount));
}

}  // namespace

// ---- building ----

void SpinUI::Init() {
    // A second pass would append the sectors and items to their lists again, which doubles
    // SectorCount and spoils the position arithmetic, and would add the observer twice.
    if (IsInitialized()) {
        return;
    }
    LayerBase::Init();
    BindLayout();
    BindButtons();
    // The motion reports positions and its end without knowing the widgets; the marker and the
    // payout are tied to it here.
    motion_.onStep = [this](int position) { SetSelectedPosition(position); };
    motion_.onEnd = [this] { OnWheelStopped(); };
    RegisterHandler(std::string(NotificationExtansion::MSGT_Refresh_SpinItems), [this] { RefreshSpinItems(); });
    NotificationCenter::DefaultCenter().AddObserver(*this, NotificationExtansion::MSGT_Refresh_SpinItems);
    SetShown(panel_puzzle, false);
    SetShown(obj_hand_01, false);
    SetShown(obj_hand_02, false);
    SetShown(fly_Effect, false);
}

void SpinUI::BindLayout() {
    auto& root = Owner();
    for (int k = 0; k < kSectorCount; ++k) {
        // The list index is the sector number that CalcEndIndex yields and SetSelectedPosition
        // looks up, so the sectors have to be appended in this order.
        list_spin_objs.push_back(engine::ui::Bind<engine::ui::Image>(root, "wheel/sectors/sector_" + std::to_string(k)));
    }
    img_selected = engine::ui::Bind<engine::ui::Image>(root, "wheel/img_selected");
    btn_spin_start = engine::ui::Bind<engine::ui::Button>(root, "wheel/btn_spin_start");
    img_not_ad = engine::ui::Bind<engine::ui::Image>(root, "wheel/btn_spin_start/img_not_ad");
    obj_hand_01 = engine::ui::BindObject(root, "wheel/btn_spin_start/obj_hand_01");
    btn_close = engine::ui::Bind<engine::ui::Button>(root, "btn_close");
    txt_hint = engine::ui::Bind<engine::ui::Text>(root, "txt_hint");
    for (int i = 0; i < kSpinItemCount; ++i) {
        auto* item = engine::ui::Bind<UISpinItem>(root, "items/item_" + std::to_string(i));
        if (item) {
            item->Btn_index = i;
            item->Bind();
            item->onClicked = [this](int index) { SpinItemCallBack(index); };
        }
        // A missing item is stored as null instead of being skipped, so that index i still means
        // spin item i; users of SpinItemAt test for null.
        list_spin_items.push_back(item);
    }
    chips_pos = engine::ui::BindObject(root, "chips_pos");
    money_pos = engine::ui::BindObject(root, "money_pos");
    fly_Effect = engine::ui::Bind<engine::ui::Image>(root, "fly_Effect");
    panel_puzzle = engine::ui::BindObject(root, "panel_puzzle");
    img_item_icon = engine::ui::Bind<engine::ui::Image>(root, "panel_puzzle/content/img_item_icon");
    obj_puzzle_icon = engine::ui::BindObject(root, "panel_puzzle/content/img_item_icon/obj_puzzle_icon");
    txt_item_name = engine::ui::Bind<engine::ui::Text>(root, "panel_puzzle/content/txt_item_name");
    txt_item_des = engine::ui::Bind<engine::ui::Text>(root, "panel_puzzle/content/txt_item_des");
    txt_item_currency = engine::ui::Bind<engine::ui::Text>(root, "panel_puzzle/content/currency/txt_item_currency");
    img_item_currency = engine::ui::Bind<engine::ui::Image>(root, "panel_puzzle/content/currency/img_item_currency");
    btn_ok_puzzle = engine::ui::BindObject(root, "panel_puzzle/content/btn_ok_puzzle");
    btn_close_puzzle = engine::ui::BindObject(root, "panel_puzzle/content/btn_close_puzzle");
    obj_hand_02 = engine::ui::BindObject(root, "panel_puzzle/content/btn_close_puzzle/obj_hand_02");
}

void SpinUI::BindButtons() {
    auto self = GetHandle<SpinUI>();
    OnClickOf(btn_spin_start, self, &SpinUI::WatchADToStartSpin);
    OnClickOf(btn_close, self, &SpinUI::OnClickClose);
    auto buttonOf = [](engine::GameObject* object) {
        return object ? object->GetComponent<engine::ui::Button>() : nullptr;
    };
    OnClickOf(buttonOf(btn_ok_puzzle), self, &SpinUI::ClosePuzzlePanel);
    OnClickOf(buttonOf(btn_close_puzzle), self, &SpinUI::ClosePuzzlePanelAndSpinUI);
}

// ---- opening and closing ----

void SpinUI::OpenUI() {
    LayerBase::OpenUI();
    SetShown(panel_puzzle, false);
    // A wheel that is still turning (or paying) keeps its run.
    if (moveState() == SpinMoveState::Idle || moveState() == SpinMoveState::End) {
        // This also runs when the wheel is idle already, because it sets the start button from
        // SpinCount, which may have changed since the last opening.
        SwitchState(SpinMoveState::Idle);
    }
    RefreshSpanStartBtn();
    RefreshSpinItems();
    RefreshGuideHand();
    EventReportManager::SpinUIEnter();
    ShowSectorZeroFace();
}

void SpinUI::OpenOnMainui() {
    // The flag decides what closing the reward panel does: with it the wheel stays open and is
    // reset, without it the wheel closes and the main screen opens. CloseUI clears it.
    isMainUIOpen = true;
    OpenUI();
}

void SpinUI::CloseUI() {
    LayerBase::CloseUI();
    EventReportManager::SpinUIOut();
    SetShown(obj_hand_01, false);
    SetShown(obj_hand_02, false);
    UiSound::PlayButton();
    isMainUIOpen = false;
}

void SpinUI::OnClickClose() {
    // awaitingPayout_ holds from StartSpin to SpinFinished, so it also covers the flight of the
    // prize after the wheel has stopped. CloseUI itself makes no such test.
    if (awaitingPayout_) {
        return;  // a turning wheel pays before it lets the player go
    }
    CloseUI();
    OpenMainScreen();
}

void SpinUI::OpenMainScreen() {
    if (auto* main = UIManager::FindPanel<MainUI>()) {
        main->OpenUI();
    }
}

void SpinUI::ShowSectorZeroFace() {
    if (!list_spin_objs.empty()) {
        // Orders 7, 8, 9 and 11 all stop on sector 0, so its one picture depends on the test
        // group: a fruit in group B, chips otherwise.
        ShowSprite(list_spin_objs[kChipsSector], InGroupB(ABTestType::fruit) ? fruitsp : chipsp);
    }
}

// ---- starting a spin ----

void SpinUI::WatchADToStartSpin() {
    UiSound::PlayButton();
    if (moveState() != SpinMoveState::Idle || GameData::SpinCount() < 1) {
        Debuger::Log(">>>>>wheel: no spin allowed now (a spin runs or this visit's spin is used)");
        return;
    }
    // Disabled before the spin really starts, since an ad or a slot sync can come in between. The
    // wheel is still Idle during that time and a second press would pass the test above.
    SetInteractable(btn_spin_start, false);
    // At 0 no wheel spin of the account has been settled yet, and that first one is free; from 1
    // on a spin takes an ad.
    if (GameData::TotalSpin() > 0) {
        StartAdSpin();
    } else {
        StartFreeSpin();
    }
}

void SpinUI::StartAdSpin() {
    // When the video cannot be played the button is given back for another try. Otherwise nothing
    // more happens here and the button stays disabled.
    if (!KLADExtension::OnPlayHigherEcpmVideo(kSpinAdKey)) {
        SetInteractable(btn_spin_start, true);
        EventReportManager::FailedSpinAD();
    }
}

// A slot sync's answer on its way would put back the reward the wheel takes
// and the balance it pays at the stop: a spin starts only after it.
bool SpinUI::WaitsForSlotSync(std::function<void()> then) {
    auto* slots = SlotsManager::Instance();
    // On true the caller has to return and leave the rest to `then`. Without a SlotsManager there
    // is nothing to wait for, and the caller goes on at once.
    return slots && slots->WaitsForSlotSync(std::move(then));
}

void SpinUI::StartFreeSpin() {
    auto self = GetHandle<SpinUI>();
    // The continuation enters this method again from the top. Nothing has been taken or reported
    // yet at this point, so the repeat cannot use up a second reward.
    if (WaitsForSlotSync([self] {
            if (auto* wheel = self.Get()) {
                wheel->StartFreeSpin();
            }
        })) {
        return;
    }
    auto reward = TakeSpinReward();
    if (!reward) {
        return;  // the connection-lost dialog is open; the start button stays unusable
    }
    LogWheelSpin(*reward);  // before the server can pay it
    TellServer(kFreeNetworkId, kFreeNetworkName, kFreeNetworkWorth);
    StartSpin(*reward, "");
}

void SpinUI::SpinAdRewarded(const std::string& network_id, const std::string& network_name,
                            const std::string& network_worth, const std::string& impression) {
    auto self = GetHandle<SpinUI>();
    // The texts are captured by value, because the caller's strings behind these references may be
    // gone when the sync's answer arrives.
    if (WaitsForSlotSync([self, network_id, network_name, network_worth, impression] {
            if (auto* wheel = self.Get()) {
                wheel->SpinAdRewarded(network_id, network_name, network_worth, impression);
            }
        })) {
        return;
    }
    EventReportManager::WatchedSpinAD();
    // Unlike the free spin, an ad spin is reported before its reward is taken, so the server hears
    // of the watched ad even when the reward turns out to be missing or refused.
    TellServer(network_id, network_name, network_worth);
    if (auto reward = TakeSpinReward()) {
        LogWheelSpin(*reward);
        StartSpin(*reward, impression);
    }
}

void SpinUI::TellServer(const std::string& network_id, const std::string& network_name,
                        const std::string& network_worth) {
    auto* slots = SlotsManager::Instance();
    if (!slots) {
        Debuger::LogError(">>>>>wheel: no round controller; the server is not told of this spin");
        return;
    }
    auto self = GetHandle<SpinUI>();
    // The answer may come while the wheel still turns, or after the panel is gone; the first case
    // needs the prize held back, the second is caught by the handle.
    slots->SyncSpin(network_id, network_name, network_worth, [self](bool balanceStored) {
        auto* wheel = self.Get();
        if (wheel && balanceStored) {
            wheel->HoldBackPrizeUntilItLands();
        }
    });
}

// Keeps the balance from giving the result away. If the answer stores 1500 chips with a prize of
// 200 in them, 1300 is shown while the wheel turns, and the payout at the end brings it back to
// 1500.
void SpinUI::HoldBackPrizeUntilItLands() {
    if (!awaitingPayout_ || !lastreward) {
        return;  // landed already: the answer's balances are the paid ones
    }
    const auto kind = SpinReward::KindOf(lastreward->type);
    if (kind == SpinRewardKind::Chips) {
        // The fraction is dropped, so a prize of 200.7 takes off 200, the whole number that chips
        // are paid as.
        GameData::SetChips(GameData::Chips() - static_cast<int>(std::floor(lastreward->amount)));
    } else if (kind == SpinRewardKind::Money) {
        GameData::SetMoney(GameData::Money() - lastreward->amount);
    } else {
        // Spin items and fruits are not part of either balance, so there is nothing to hold back.
        return;
    }
    Debuger::Log(">>>>>wheel: the server's balance counts the prize already; it is shown when it lands");
}

// Both ways of starting a spin draw their reward here, so neither reaches StartSpin with a type or
// amount that SpinReward::Problem refuses. An empty result means that no spin may start.
std::optional<RewardItem> SpinUI::TakeSpinReward() {
    auto* model = PlayerModel();
    if (!model) {
        Debuger::LogError(">>>>>wheel: no player model, no spin");
        return std::nullopt;
    }
    auto reward = model->GetSpinReward();
    if (!reward) {
        return std::nullopt;
    }
    if (std::string problem = SpinReward::Problem(*reward); !problem.empty()) {
        // Nothing of it is shown or paid; a fresh login brings the server's queue again.
        Debuger::LogError(">>>>>wheel reward refused: " + problem);
        ModelReactions::ShowConnectionLost();
        return std::nullopt;
    }
    return reward;
}

void SpinUI::StartSpin(const RewardItem& reward, const std::string& impression) {
    lastreward = reward;
    if (moveState() != SpinMoveState::Idle) {
        return;
    }
    ImpressionData = impression;
    // Kept because the server's answer can raise TotalSpin while the wheel turns; SpinFinished
    // needs the count from before the spin to avoid counting it twice.
    totalAtStart_ = GameData::TotalSpin();
    awaitingPayout_ = true;
    const SlotsAsset* settings = WheelSettings();
    // The run starts before the refreshes below, since RefreshHint and RefreshGuideHand read its
    // state to blank the hint and hide the hand. Without a settings table it uses a default
    // SlotsAsset.
    motion_.Start(CalcEndIndex(reward.order), settings ? *settings : SlotsAsset{});
    SetInteractable(btn_spin_start, false);
    SetInteractable(btn_close, false);
    UiSound::Play(sfx_audio::spine_start);
    // Uses up this visit's spin: at 0 a press is refused, and a return to Idle leaves the start
    // button disabled until the count is 1 again.
    GameData::SetSpinCount(0);
    RefreshHint();
    RefreshGuideHand();
    // Rises by one with a spin and stops at 3.
    if (GameData::IsNotify_Spin() < 3) {
        GameData::SetIsNotify_Spin(GameData::IsNotify_Spin() + 1);
    }
}

// The wheel's reward is fixed (and asked of the server) when the spin starts.
// Its number counts the account's wheel spins (the server's count, which
// takes in a spin once it pays it), so a spin cut short by the end of the
// process before the server paid it comes back under the same number.
void SpinUI::LogWheelSpin(const RewardItem& reward) {
    const auto kind = SpinReward::KindOf(reward.type);
    const bool money = kind == SpinRewardKind::Money;
    // The condition takes in both sides of the ||, as ?: binds more weakly. Spin items and fruits
    // are logged as paying 0 chips, since they change no balance.
    const double paid = money || kind == SpinRewardKind::Chips ? reward.amount : 0.0;
    Debuger::Log(">>>>>wheel spin " + std::to_string(GameData::TotalSpin() + 1) + ": type " +
                 std::to_string(reward.type) + ", pays " +
                 SlotsManager::PayoutText(money ? CurrencyType::money : CurrencyType::chips, paid));
}

const SlotsAsset* SpinUI::WheelSettings() {
    auto* config = ConfigManager::Instance();
    if (!config) {
        Debuger::LogError(">>>>>wheel: no ConfigManager, the wheel runs on default settings");
        return nullptr;
    }
    return &config->Table<SlotsAsset>();
}

// ---- the run ----

void SpinUI::Update() {
    // The run advances by the frame's time, so its speed does not depend on the frame rate.
    // Without a current engine it stands still.
    if (auto* engine = engine::Engine::Current()) {
        motion_.Advance(engine->Clock().DeltaTime());
    }
}

void SpinUI::SwitchState(SpinMoveState state) {
    switch (state) {
        case SpinMoveState::Idle:
            // The reset comes first because RefreshHint, at the end of this case, shows a text in
            // the Idle state alone.
            motion_.Reset();
            SetSelectedPosition(0);
            SetInteractable(btn_spin_start, GameData::SpinCount() == 1);
            SetInteractable(btn_close, true);
            SetShown(fly_Effect, false);
            RefreshHint();
            break;
        case SpinMoveState::End:
            // Cuts the run short but takes the normal way out through OnWheelStopped, so a reward
            // still flies to its place and is paid.
            motion_.ForceEnd();
            OnWheelStopped();
            break;
        default:
            // Move, SpeedDown and WaitEnd follow each other in the run itself (StartSpin starts it).
            Debuger::Log(">>>>>wheel: the run moves through its states by itself");
            break;
    }
}

int SpinUI::CalcEndIndex(int order) {
    // The sector of each reward order 1..11: the six spin items, chips (or a fruit) on 0, money on 4.
    static constexpr std::array<int, 11> kStopIndex{5, 1, 3, 7, 2, 6, 0, 0, 0, 4, 0};
    // An order outside the table, such as 0 or 12, stops on sector 0. What is paid does not depend
    // on this, as the payout goes by the reward's type and amount.
    if (order < 1 || order > static_cast<int>(kStopIndex.size())) {
        return 0;
    }
    // Orders count from 1: order 4 reads entry 3 and stops on sector 7, order 10 reads entry 9 and
    // stops on the money sector, 4.
    return kStopIndex[static_cast<std::size_t>(order - 1)];
}

int SpinUI::SectorCount() const { return static_cast<int>(list_spin_objs.size()); }

void SpinUI::SetSelectedPosition(int pos) {
    const int sectors = SectorCount();
    if (!img_selected || sectors == 0) {
        return;
    }
    // Wraps a position of any sign into the list. With 8 sectors, 10 becomes 2; -1 leaves a
    // remainder of -1, which the added 8 turns into 7. The test above rules out a division by
    // zero.
    auto* sector = list_spin_objs[static_cast<std::size_t>(((pos % sectors) + sectors) % sectors)];
    if (sector) {
        // Anchored positions are relative to the parent. The marker lies under "wheel" and the
        // sectors under "wheel/sectors", so those two have to line up in the layout.
        img_selected->Owner().Local().anchoredPosition = sector->Owner().Local().anchoredPosition;
    }
}

void SpinUI::OnWheelStopped() {
    SetInteractable(btn_spin_start, false);
    UiSound::Play(sfx_audio::spine_reward);
    if (!lastreward) {
        // Even without a reward the spin is settled, since SpinFinished is what makes the close
        // button usable again after a start.
        SpinFinished();
        return;
    }
    const auto kind = SpinReward::KindOf(lastreward->type);
    if (kind == SpinRewardKind::Money || kind == SpinRewardKind::Chips || kind == SpinRewardKind::SpinItem) {
        FlyReward(*lastreward);
    } else {
        // A fruit has no landing place on this panel, so it is settled at once and appears in the
        // reward panel.
        SpinFinished();
    }
}

// The stop sector's picture flies to its place: the balance (then "+amount"
// rises there) or the spin item it adds to. The payout follows the landing.
void SpinUI::FlyReward(const RewardItem& reward) {
    const auto kind = SpinReward::KindOf(reward.type);
    auto* fly = fly_Effect ? fly_Effect->Owner().GetComponent<FlyEffect>() : nullptr;
    const int sectors = SectorCount();
    // The flying picture is that of the sector where the run ended, so it matches what the player
    // sees under the marker.
    auto* from = sectors > 0 ? list_spin_objs[static_cast<std::size_t>(motion_.StopSector(sectors))] : nullptr;
    engine::GameObject* to = nullptr;
    if (kind == SpinRewardKind::Money) {
        to = money_pos;
    } else if (kind == SpinRewardKind::Chips) {
        to = chips_pos;
    } else if (auto* item = SpinItemAt(SpinReward::SpinItemIndex(reward.type))) {
        to = &item->Owner();
    }
    // A missing effect, sector or target skips the animation but not the payout; otherwise
    // awaitingPayout_ would stay set and the player could not close the wheel.
    if (!fly || !from || !to) {
        SpinFinished();
        return;
    }
    ShowSprite(fly_Effect, SpriteOf(from));
    SetShown(fly_Effect, true);
    auto self = GetHandle<SpinUI>();
    const bool withText = kind != SpinRewardKind::SpinItem;
    const std::string text = "+" + AmountText(kind == SpinRewardKind::Money, reward.amount);
    // `to` is a plain pointer to an object of this panel, which is why the callback touches it
    // only after the handle has shown that the panel still exists.
    fly->Init(EffectSpace::WorldPosition(from->Owner()), EffectSpace::WorldPosition(*to), [self, to, withText, text] {
        auto* panel = self.Get();
        if (!panel) {
            return;
        }
        SetShown(panel->fly_Effect, false);
        auto* floatText = withText ? to->GetComponentInChildren<FloatTextEffect>() : nullptr;
        // Spin items have no rising number and are settled on landing, as is a currency whose
        // target has no text effect. Otherwise the end of the text settles the spin.
        if (!floatText) {
            panel->SpinFinished();
            return;
        }
        floatText->Owner().SetActive(true);
        floatText->SetText(text, [self] {
            if (auto* wheel = self.Get()) {
                wheel->SpinFinished();
            }
        });
        floatText->Init();
        floatText->Play();
    });
    fly->Play();
}

void SpinUI::SpinFinished() {
    if (!awaitingPayout_) {
        return;  // every spin is settled once
    }
    // Cleared before the payout, so that a server answer arriving from now on keeps its balances
    // whole instead of having the prize taken off again.
    awaitingPayout_ = false;
    SetInteractable(btn_close, true);
    RefreshGuideHand();
    // Counts the spin once, whoever is first. With 3 at the start, the count becomes 4 if the
    // server has not answered, and stays 4 if its answer has raised it already.
    GameData::SetTotalSpin(std::max(GameData::TotalSpin(), totalAtStart_ + 1));
    RefreshSpanStartBtn();
    // Comes after the count is raised, because OpenRewardConfirm compares TotalSpin with 1 to
    // decide on the guide hand.
    if (auto* model = PlayerModel(); model && lastreward) {
        // Pays chips and money and asks for the item refresh and the reward panel (SlotsHooks).
        model->SpinCompleted(lastreward);
    }
}

// ---- spin items ----

UISpinItem* SpinUI::SpinItemAt(int index) const {
    // Null has two meanings for callers, an index out of range and an item missing from the
    // layout, and both are handled alike.
    if (index < 0 || index >= static_cast<int>(list_spin_items.size())) {
        return nullptr;
    }
    return list_spin_items[static_cast<std::size_t>(index)];
}

int SpinUI::SpinItemTarget(int index) {
    const int type = index + type_offset;
    // This read has no range check of its own, so the index must be that of a spin item; reward
    // types 5 to 10 give 0 to 5.
    const int standard = max_amount[static_cast<std::size_t>(index)];
    auto* api = APIManager::Instance();
    if (!api || !InGroupB(ABTestType::spin_item)) {
        return standard;
    }
    const int cap = api->ConfigMgr().GetSpinItemAmountMax(type);
    // A cap of zero or less would make a target that no collection can sensibly aim at, so the
    // standard one stands in and the log tells of it.
    if (cap <= 0) {
        Debuger::LogError(">>>>>wheel: the server's cap of spin item type " + std::to_string(type) + " is " +
                          std::to_string(cap) + "; the standard target is shown");
        return standard;
    }
    return cap;
}

void SpinUI::RefreshSpinItems() {
    auto* model = PlayerModel();
    for (int i = 0; i < kSpinItemCount; ++i) {
        if (auto* item = SpinItemAt(i)) {
            // Without a player model the items show 0 of their target instead of keeping an old
            // count.
            item->SetAmount(model ? model->GetSpinItemAmount(i + type_offset) : 0, SpinItemTarget(i));
        }
    }
}

// ---- the start button and the guide hands ----

void SpinUI::RefreshSpanStartBtn() {
    // The same test picks the free or the ad path in WatchADToStartSpin, so the two have to change
    // together or the button would promise the wrong kind of spin.
    const bool free = GameData::TotalSpin() <= 0;
    SetShown(img_not_ad, free);
    if (btn_spin_start) {
        btn_spin_start->SetTargetGraphic(free ? img_not_ad : nullptr);
        // Under the free face the ad face would show through the greyed look of an unusable button; it
        // stays (invisible) as what the player presses.
        if (auto* adFace = btn_spin_start->Owner().GetComponent<engine::ui::Image>()) {
            adFace->SetAlpha(free ? 0.0f : 1.0f);
        }
    }
    RefreshHint();
}

void SpinUI::RefreshHint() {
    if (!txt_hint) {
        return;
    }
    if (moveState() != SpinMoveState::Idle) {
        txt_hint->SetText("");
        return;
    }
    // The used-up visit is tested first: with SpinCount 0 and TotalSpin 0 the hint says that the
    // spin is used, although the next one would be free.
    const char* key = GameData::SpinCount() < 1    ? "str_ui_spin_used_hint"
                      : GameData::TotalSpin() <= 0 ? "str_ui_spin_free_hint"
                                                   : "str_ui_spin_ad_hint";
    txt_hint->SetText(LocalizationManager::Instance().Get(key));
}

void SpinUI::RefreshGuideHand() {
    // Both hands belong to the account's first spin; once a spin is counted, a refresh hides them.
    if (GameData::TotalSpin() > 0) {
        SetShown(obj_hand_01, false);
        SetShown(obj_hand_02, false);
        return;
    }
    SetShown(obj_hand_01, IsOpen() && GameData::SpinCount() > 0 && moveState() == SpinMoveState::Idle);
    const bool panelShowing = panel_puzzle && panel_puzzle->ActiveSelf();
    // The second hand is hidden here but not shown: OpenRewardConfirm switches it on, and a
    // refresh leaves it alone while the reward panel is up.
    if (!panelShowing) {
        SetShown(obj_hand_02, false);
    }
}

// ---- the reward panel ----

void SpinUI::ShowItemDescription(int index) {
    auto* item = SpinItemAt(index);
    ShowSprite(img_item_icon, item ? item->GetItemIcon() : SpriteRef{});
    // The reward panel keeps what it showed last, so the three methods that fill it set all five
    // of these parts, whether shown or hidden.
    SetShown(obj_puzzle_icon, true);
    SetShown(txt_item_name, true);
    SetShown(txt_item_des, true);
    SetShown(txt_item_currency, false);
    SetShown(img_item_currency, false);
    SetText(txt_item_name, ConstString::GetSpinItemName(index).value_or(""));
    const std::string pattern = ConstString::GetSpinItemDes(index).value_or("");
    // The text quotes the same target that RefreshSpinItems gives the item, so description and
    // counter agree in both test groups.
    SetText(txt_item_des, FormatPlaceholders(pattern, {std::to_string(SpinItemTarget(index))}));
}

void SpinUI::ShowCurrencyReward(CurrencyType currency, float amount) {
    const bool money = currency == CurrencyType::money;
    const int sector = money ? kMoneySector : kChipsSector;
    // The large picture is borrowed from the wheel's own sector; a layout with too few sectors
    // gives an empty picture instead of a read past the list.
    ShowSprite(img_item_icon, sector < SectorCount() ? SpriteOf(list_spin_objs[static_cast<std::size_t>(sector)])
                                                     : SpriteRef{});
    SetShown(obj_puzzle_icon, false);
    SetShown(txt_item_name, false);
    SetShown(txt_item_des, false);
    SetShown(txt_item_currency, true);
    SetShown(img_item_currency, true);
    auto* manager = UIManager::Instance();
    // The enum's number is the key for both colour and icon, so renumbering CurrencyType would
    // change what is looked up.
    const int type = static_cast<int>(currency);
    if (txt_item_currency) {
        txt_item_currency->SetText(AmountText(money, amount));
        if (manager) {
            txt_item_currency->SetColor(
                manager->GetCurrencyColor(type, LanguageConst::sysLanguage == GameLanguage::Hindi));
        }
    }
    if (manager) {
        ShowSprite(img_item_currency, manager->GetCurrencyIcon(type));
    }
}

void SpinUI::ShowFruitReward(int number) {
    auto* manager = UIManager::Instance();
    const bool fruitArt = manager && manager->AtlasExists(kFruitAtlas);
    ShowSprite(img_item_icon, fruitArt ? SpriteRef{kFruitAtlas, "img_fruit_" + std::to_string(number)} : fruitsp);
    SetShown(obj_puzzle_icon, false);
    SetShown(txt_item_des, false);
    SetShown(txt_item_currency, false);
    SetShown(img_item_currency, false);
    SetShown(txt_item_name, true);
    std::string name;
    if (auto* api = APIManager::Instance()) {
        const auto& fruits = api->ConfigMgr().ConfigData().fruit_configs;
        // Fruit numbers count from 1, so fruit 3 takes its name from entry 2. The server's list
        // may be shorter than the fruit numbers allow, and then the name stays empty.
        if (number >= 1 && number <= static_cast<int>(fruits.size())) {
            name = fruits[static_cast<std::size_t>(number - 1)].name;
        }
    }
    SetText(txt_item_name, name);
}

void SpinUI::ShowPuzzlePanel(bool withCloseButton) {
    // One of the two buttons is shown: after a reward the one that also leaves or resets the
    // wheel, for an item the player tapped the one that just hides the panel.
    SetShown(btn_close_puzzle, withCloseButton);
    SetShown(btn_ok_puzzle, !withCloseButton);
    SetShown(panel_puzzle, true);
}

void SpinUI::OpenRewardConfirm(int rewardType, float amount) {
    const auto kind = SpinReward::KindOf(rewardType);
    if (kind == SpinRewardKind::Money) {
        ShowCurrencyReward(CurrencyType::money, amount);
    } else if (kind == SpinRewardKind::Chips) {
        ShowCurrencyReward(CurrencyType::chips, amount);
    } else if (kind == SpinRewardKind::SpinItem) {
        ShowItemDescription(SpinReward::SpinItemIndex(rewardType));
    } else if (kind == SpinRewardKind::Fruit) {
        // For a fruit the amount carries its number, not a quantity. SpinReward::Problem lets
        // whole numbers alone through, so the cast loses nothing for a reward that was spun.
        ShowFruitReward(static_cast<int>(amount));
    } else {
        Debuger::LogError(">>>>>wheel: no confirmation for reward type " + std::to_string(rewardType));
    }
    ShowPuzzlePanel(true);
    // A count of 1 means the first spin has just been settled, so the hand points the new player
    // to the close button.
    if (GameData::TotalSpin() == 1 && IsOpen()) {
        SetShown(obj_hand_02, true);
    }
}

void SpinUI::SpinItemCallBack(int index) {
    if (!SpinItemAt(index)) {
        return;
    }
    ShowItemDescription(index);
    ShowPuzzlePanel(false);
}

void SpinUI::ClosePuzzlePanel() {
    SetShown(panel_puzzle, false);
    UiSound::PlayButton();
}

void SpinUI::ClosePuzzlePanelAndSpinUI() {
    UiSound::PlayButton();
    // Hidden before RefreshGuideHand runs below, as that method looks at whether the panel is
    // showing.
    SetShown(panel_puzzle, false);
    if (isMainUIOpen) {
        // The wheel stays open and returns to its start position. The start button becomes usable
        // if SpinCount is 1 again; StartSpin had set it to 0.
        SwitchState(SpinMoveState::Idle);
        RefreshGuideHand();
        return;
    }
    CloseUI();
    OpenMainScreen();
}

}  // namespace game
