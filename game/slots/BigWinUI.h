#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Connection.h"
#include "game/server/RecordsCommon.h"
#include "game/ui/LayerBase.h"
#include "game/ui/SpriteRef.h"

namespace engine {
class ParticleBurst;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ScaleDampEffect;

// The celebration of a large slot win, and of a lotto prize. A chips win from
// SlotsAsset::BigWin_limit shows the big-win display, a money win from
// EpicWin_limit the epic one; after the display the player may double the win
// by watching an ad (key "10014"). A new player who is led into the first
// machine sees the display without the offer. The round controller hands a
// callback and goes on only when it is called, exactly once per win.
class BigWinUI : public LayerBase {
public:
    static constexpr const char* kDoubleAdKey = "10014";
    // Seconds the display holds after its bounce before it closes or offers the ad.
    static constexpr double kDisplayPauseSeconds = 2;

    // (doubled, network name, network id): the names of the ad that doubled the win, none when not doubled.
    using WinClosedCallback = std::function<void(bool doubled, const std::optional<std::string>& network_name,
                                                 const std::optional<std::string>& network_id)>;

    // ---- bound from the layout ----
    ScaleDampEffect* bigwin_effect = nullptr;
    engine::ui::Text* txt_money_value = nullptr;
    ScaleDampEffect* epicwin_effect = nullptr;
    engine::ui::Text* txt_money_value_epic = nullptr;
    ScaleDampEffect* lottowin_effect = nullptr;
    engine::ui::Image* img_lotto_icon = nullptr;
    engine::ui::Text* txt_lotto_amount = nullptr;
    // The rays turning behind every display; hidden with the displays, since a
    // turning square reaches past the panel's parked place into the screen.
    engine::GameObject* img_win_rays = nullptr;
    engine::ParticleBurst* star_vfx = nullptr;
    engine::ParticleBurst* money_particle = nullptr;
    engine::ParticleBurst* chips_particle = nullptr;
    // The double-your-win offer.
    engine::GameObject* adobj = nullptr;
    engine::ui::Button* btn_closeAdObj = nullptr;
    engine::ui::Button* btn_watchAd = nullptr;
    engine::ui::Image* img_cicon = nullptr;
    engine::ui::Text* txt_amount = nullptr;
    engine::ui::Text* txt_wintype = nullptr;
    // The offer's currency faces and amount colours.
    SpriteRef chipssprite{"common", "icon_chips_big"};
    SpriteRef moneysprite{"common", "icon_money_big"};
    engine::Color chipcolor{1.0f, 0.886f, 0.478f, 1.0f};   // #FFE27A, as the top bar's chips
    engine::Color moneycolor{0.612f, 1.0f, 0.478f, 1.0f};  // #9CFF7A, as the top bar's money

    // The win's callback while the offer waits for the player.
    WinClosedCallback adobjClosedCallback;

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    // A slot win of money in currency ctype. True when the panel keeps the
    // callback for the offer; false when the callback has already been called
    // (a smaller win, another currency, a new player). fruitid is not read.
    bool OpenUI(float money, CurrencyType ctype, WinClosedCallback callback, int fruitid);
    using LayerBase::OpenUI;
    // The lotto prize: the icon of type, the ready-formatted amount; closes by itself.
    void PlayLottoWin(CurrencyType type, const std::string& amount);

    // The offer's watch button: asks for the ad of key "10014".
    void OnClickWatchAdBtn();
    // The ad of key "10014" paid with that network triple.
    void RequestAd(const std::string& network_id, const std::string& network_name,
                   const std::string& network_worth);
    void WatchAd(const std::string& network_id, const std::string& network_name,
                 const std::string& network_worth);
    // The offer's close button: the win is paid single.
    void CloseAdobj();
    // A panel closed while the offer waits pays the win single.
    void CloseUI() override;

private:
    void BindLayout();
    void ConnectOfferButtons();
    void DisconnectOfferButtons();
    void ShowWinDisplay(float money, CurrencyType ctype);
    // Bounces the display, holds it kDisplayPauseSeconds, then runs completion.
    void StartDisplay(ScaleDampEffect* display, std::function<void()> completion);
    void ShowOffer();
    void AnswerOffer(bool doubled, const std::optional<std::string>& network_name,
                     const std::optional<std::string>& network_id);
    void HideAllDisplays();
    void ClosePanel();

    std::vector<engine::Connection> offerConnections_;
};

}  // namespace game
