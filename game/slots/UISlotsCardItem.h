#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "game/server/JsonValue.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

// One theme card of the main screen: the theme's icon in a frame that says how
// big its jackpot is, the jackpot in money, the extra count, and, while the
// theme has no spins left, the lock mask with the cool-down to its next
// opening. A locked card can be entered once a day by a rewarded ad (key
// "10016"), and an ad badge says so until that unlock is used.
class UISlotsCardItem : public engine::Component {
public:
    static constexpr const char* kEnterAdKey = "10016";
    // Below this many entry ads a player gets one ad unlock per theme and day.
    static constexpr int kDailyUnlockLimit = 13;
    static constexpr const char* sprite_name_icon = "img_slots_icon_";
    static constexpr const char* sprite_name_frame = "img_slots_card_";
    static constexpr const char* kCardAtlas = "slots_card";

    engine::ui::Button* button = nullptr;
    engine::ui::Image* img_slots_icon = nullptr;
    engine::ui::Image* img_slots_frame = nullptr;
    engine::ui::Text* txt_jackpot_amount = nullptr;
    engine::ui::Text* txt_slots_count = nullptr;
    engine::GameObject* obj_bg_count = nullptr;
    engine::GameObject* img_admask = nullptr;
    engine::GameObject* img_ad = nullptr;  // on the lock mask
    engine::GameObject* obj_nexttime = nullptr;  // the plate of the cool-down text
    engine::ui::Text* txt_nexttime = nullptr;
    bool willLock = false;
    int theme_id = 0;
    int jackpot = 0;

    // Binds the card's parts on its own object (a copy of the main screen's card).
    void Awake() override;
    void Update() override;

    void InitUI(int theme, int jackpotAmount);
    // Whether the theme has spins left: mask, cool-down text and ad badge follow.
    bool UpdateItem();
    void RefreshExtraCount();
    // The cool-down, every frame once the configuration has arrived.
    void RefreshCountDown();
    bool Canenter() const { return canEnter_; }

    // A press: an enterable card opens its machine, a locked one asks for the entry ad.
    void OnClickCallBack();
    void OnClickWatchAdBtn();
    // The entry ad paid: the server lets the theme in and the machine opens.
    void RequestAd(const std::string& network_id, const std::string& network_name,
                   const std::string& network_worth);

    // The frame for a jackpot: 1 below 25, 3 above 44, else 2.
    static int FrameIndex(int jackpotAmount);

private:
    void BindParts();
    void ShowJackpot();
    void OnEnteredByAd(const JsonValue& data);
    void ShowCountDownText(std::int64_t seconds);
    void SetCountDownText(const std::string& text);
    bool ShowsCountDown() const;
    // The end of the theme's cool-down (server time); 0 for none, and for a
    // missing entry or a stamp before 1970.
    std::int64_t CountDownStamp() const;

    bool canEnter_ = false;
    // The cool-down stamp this card already synced for, so a server that keeps
    // an expired stamp is not asked again every frame.
    std::int64_t syncedStamp_ = 0;
};

}  // namespace game
