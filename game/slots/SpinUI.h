#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/NotificationObserver.h"
#include "game/server/RecordsCommon.h"
#include "game/slots/SpinWheelMotion.h"
#include "game/ui/LayerBase.h"
#include "game/ui/SpriteRef.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

struct SlotsAsset;
class UISpinItem;

// The spin wheel that ends every slot visit: a ring of sectors with a
// highlight that steps round, slows down and stops on the sector of the
// server's next wheel reward, the six spin items with their counts, and the
// panel that confirms the reward. One spin per visit ("Spin_count"); the first
// spin of a player's life is free, later ones are paid by a rewarded ad. The
// panel's close button lets the player leave without spinning (never before a
// started spin is paid).
class SpinUI : public LayerBase, public NotificationObserver {
public:
    static constexpr int kSpinItemCount = 6;
    static constexpr const char* kSpinAdKey = "10001";
    // The free first spin's stand-in for an ad's network triple.
    static constexpr const char* kFreeNetworkId = "FirstFree";
    static constexpr const char* kFreeNetworkName = "kelo_network";
    static constexpr const char* kFreeNetworkWorth = "0.0";

    // ---- bound from the layout ----
    std::vector<UISpinItem*> list_spin_items;        // the six items, in item order
    std::vector<engine::ui::Image*> list_spin_objs;  // the sector pictures in ring order
    engine::ui::Image* img_selected = nullptr;       // the highlight
    engine::ui::Button* btn_spin_start = nullptr;
    engine::ui::Button* btn_close = nullptr;  // leaves the wheel for the main screen
    engine::ui::Image* img_not_ad = nullptr;  // the free-spin face of the start button
    engine::ui::Text* txt_hint = nullptr;     // under the wheel: free spin, a video, or come back after a visit
    engine::ui::Image* fly_Effect = nullptr;  // the picture that flies to its target when the wheel stops
    engine::GameObject* chips_pos = nullptr;  // flight targets
    engine::GameObject* money_pos = nullptr;
    // The reward panel.
    engine::GameObject* panel_puzzle = nullptr;
    engine::ui::Image* img_item_icon = nullptr;
    engine::GameObject* obj_puzzle_icon = nullptr;
    engine::ui::Text* txt_item_name = nullptr;
    engine::ui::Text* txt_item_des = nullptr;
    engine::ui::Text* txt_item_currency = nullptr;
    engine::ui::Image* img_item_currency = nullptr;
    engine::GameObject* btn_ok_puzzle = nullptr;
    engine::GameObject* btn_close_puzzle = nullptr;
    // The guide hands of the first spin: on the start button, on the reward panel's button.
    engine::GameObject* obj_hand_01 = nullptr;
    engine::GameObject* obj_hand_02 = nullptr;
    // The two faces of sector 0: a fruit in the fruit group B, else chips.
    SpriteRef fruitsp{"wheel", "img_sector_fruit"};
    SpriteRef chipsp{"wheel", "img_sector_chips"};

    // ---- state ----
    std::string ImpressionData;  // the impression text that came with the paying ad, kept only
    // The target count of each spin item unless the server's caps apply (spin-item group B).
    std::array<int, kSpinItemCount> max_amount{15, 15, 15, 15, 15, 10};
    int type_offset = 5;  // reward type of the first spin item
    std::optional<RewardItem> lastreward;
    bool isMainUIOpen = false;  // opened from the main screen's wheel button

    void Init() override;
    // Opens the wheel at the end of a slot visit.
    void OpenUI() override;
    // Opens the wheel from the main screen; closing the reward returns to the idle wheel.
    void OpenOnMainui();
    void CloseUI() override;
    void Update() override;
    // The panel's close button: to the main screen, unless a started spin is not paid yet.
    void OnClickClose();

    // The start button: the free first spin, or an ad for key "10001".
    void WatchADToStartSpin();
    // The ad for key "10001" paid: the server is told, and the wheel spins on its next reward.
    void SpinAdRewarded(const std::string& network_id, const std::string& network_name,
                        const std::string& network_worth, const std::string& impression);
    // Starts the wheel towards the reward's sector (only from Idle; the reward is kept in any case).
    void StartSpin(const RewardItem& reward, const std::string& impression);
    // Idle: back to sector 0, the start button usable when this visit's spin is left.
    // End: the wheel stops where it is and pays. The other states follow each other in the run.
    void SwitchState(SpinMoveState state);
    // The wheel has stopped and its flight landed: count the spin, pay it, confirm it.
    void SpinFinished();
    // The sector index a reward order stops on, before the extra steps.
    static int CalcEndIndex(int order);
    // The highlight on the sector of that step (step mod the number of sectors).
    void SetSelectedPosition(int pos);
    void RefreshSpinItems();
    void RefreshSpanStartBtn();
    void RefreshGuideHand();
    // Shows the reward panel for a reward of that type and amount.
    void OpenRewardConfirm(int rewardType, float amount);
    // A spin item was tapped: the reward panel describes it.
    void SpinItemCallBack(int index);
    // The reward panel's OK button.
    void ClosePuzzlePanel();
    // The reward panel's close button: back to the idle wheel, or on to the main screen.
    void ClosePuzzlePanelAndSpinUI();

    // The highlight's run; its state is the wheel's moveState.
    const SpinWheelMotion& Motion() const { return motion_; }
    SpinMoveState moveState() const { return motion_.State(); }

private:
    void BindLayout();
    void BindButtons();
    void OpenMainScreen();
    void ShowSectorZeroFace();
    void RefreshHint();
    // Whether a slot sync is on its way; `then` runs once it has its answer (SlotsManager::WaitsForSlotSync).
    static bool WaitsForSlotSync(std::function<void()> then);
    void StartFreeSpin();
    void StartAdSpin();
    // "span/reward" with the spin's network triple.
    void TellServer(const std::string& network_id, const std::string& network_name, const std::string& network_worth);
    // The answer's balances already count the prize: it is taken off again
    // until it lands, so the balance rises when the prize does, and once.
    void HoldBackPrizeUntilItLands();
    // The head of the wheel queue when it can be spun as sent; none (after the connection-lost dialog) otherwise.
    std::optional<RewardItem> TakeSpinReward();
    static const SlotsAsset* WheelSettings();
    // One log line per spin started: its number in the account's life, the reward and what it pays.
    static void LogWheelSpin(const RewardItem& reward);
    void OnWheelStopped();
    void FlyReward(const RewardItem& reward);
    int SectorCount() const;
    UISpinItem* SpinItemAt(int index) const;
    int SpinItemTarget(int index);
    void ShowItemDescription(int index);
    void ShowCurrencyReward(CurrencyType currency, float amount);
    void ShowFruitReward(int number);
    void ShowPuzzlePanel(bool withCloseButton);

    SpinWheelMotion motion_;
    // The wheel total when the spin started: the finished spin counts once,
    // whether or not the server's answer already counted it.
    int totalAtStart_ = 0;
    // A started spin not paid yet; SpinFinished pays it once.
    bool awaitingPayout_ = false;
};

}  // namespace game
