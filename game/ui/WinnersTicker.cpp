/*
 * Runs the winners line as a small state machine driven by Update. PlayScrollText prepares a
 * hidden line and enters WaitBegin; when the delay is over the line becomes Active and moves left,
 * then End hides the bar, returns to Idle and asks for the next line. TryToLoadScrollText picks
 * that line by a coin toss between an invented one and the server's list. The random choices and
 * delays all draw from uniform01_, so a scripted source makes the whole run repeatable.
 */
#include "game/ui/WinnersTicker.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/ConfigManager.h"
#include "game/core/Debuger.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/i18n/LocalizationManager.h"
#include "game/server/APIManager.h"
#include "game/server/ModelReactions.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"
#include "game/server/SlotsHooks.h"
#include "game/slots/SlotsAsset.h"

namespace game {
namespace {

// A money amount as the ticker shows it: the currency sign, then the amount.
std::string MoneyText(const std::string& amount) {
    return LocalizationManager::Instance().Get("str_doller") + amount;
}

void RequestTickerEntries() {
    if (auto& request = SlotsHooks::Get().requestTickerInfo) {
        request();
    } else {
        Debuger::Log(">>>>>ticker request asked for (no sender attached)");
    }
}

}  // namespace

WinnersTicker::WinnersTicker() {
    // std::function needs a copyable callable, so the generator is held by a shared pointer;
    // copies of the function then draw from one common stream instead of repeating each other.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    uniform01_ = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void WinnersTicker::Bind(engine::GameObject* bar, engine::GameObject* line, engine::ui::Text* label) {
    obj_scroll_txt = bar;
    txt_rect = line;
    txt_scroll = label;
    Reset();
}

void WinnersTicker::Reset() {
    ShowBar(false);
    state = ScrollTextState::Idle;
    waitBegin_timer = 0;
}

void WinnersTicker::TryToLoadScrollText() {
    // A waiting or running line is left alone, so callers may ask at any time.
    if (state != ScrollTextState::Idle) {
        return;
    }
    if (uniform01_() < 0.5) {
        PlayInventedLine();
        return;
    }
    auto* api = APIManager::Instance();
    std::optional<TickInfo> entry = api ? api->PlayerData().GetTickerInfo() : std::nullopt;
    // With no entry the ticker stays Idle, and Update does nothing in that state. Another call to
    // TryToLoadScrollText is needed to show a line once entries have arrived.
    if (!entry) {
        RequestTickerEntries();
        return;
    }
    PlayServerLine(*entry);
    // The entry is removed only after its line has been set up. The pointer cannot be null here,
    // because an entry is only found through it.
    api->PlayerData().PopTickerInfo();
}

void WinnersTicker::PlayServerLine(const TickInfo& entry) {
    PlayScrollText(ConstString::GetScrollContent(entry.user_id, MoneyText(entry.jackpot), entry.theme), DrawDelay());
}

void WinnersTicker::PlayInventedLine() {
    int userId = DrawInRange(kInventedIdFirst, kInventedIdLast);
    int theme = DrawInRange(1, kInventedThemes);
    int amount = kExtraThemeAmount;
    // The extra theme has a fixed amount and skips the jackpot lookup; for the other themes the
    // amount is 0 when there is no API manager.
    if (theme != kExtraTheme) {
        auto* api = APIManager::Instance();
        amount = api ? api->ConfigMgr().GetJackPot(theme) : 0;
    }
    PlayScrollText(ConstString::GetScrollContent(std::to_string(userId), MoneyText(std::to_string(amount)), theme),
                   DrawDelay());
}

// There is no Idle check here, so the line takes over in any state. Even with a delay of 0 the bar
// appears in the next Update, and the line starts moving in the one after.
void WinnersTicker::PlayScrollText_Self(const std::string& amount) {
    auto* api = APIManager::Instance();
    std::string ownId = api ? std::to_string(api->PlayerData().PlayerID()) : "";
    PlayScrollText(ConstString::GetScrollContent(ownId, MoneyText(amount), ModelReactions::CurrentSlotsType()), 0);
}

void WinnersTicker::PlayScrollText(const std::string& content, float delayTime) {
    // The bar stays hidden through the delay, so neither the old line nor the new one shows at
    // rest.
    ShowBar(false);
    if (txt_scroll) {
        txt_scroll->SetText(content);
    }
    // Measured after the text is set, since the width decides when this line ends.
    MeasureWidth();
    SetLineX(0);
    state = ScrollTextState::WaitBegin;
    waitBegin_timer = delayTime;
}

void WinnersTicker::Update(float dt) {
    switch (state) {
        case ScrollTextState::WaitBegin:
            waitBegin_timer -= dt;
            if (waitBegin_timer <= 0) {
                ShowBar(true);
                state = ScrollTextState::Active;
            }
            break;
        case ScrollTextState::Active: {
            // A width still at 0 is measured again now that the bar is shown. If it stays 0, the
            // end test below passes on this same frame.
            if (width <= 0) {
                MeasureWidth();
            }
            float x = LineX() - kScrollSpeed * dt;
            SetLineX(x);
            // For a width of 200 the line ends at x -240, which takes 2.4 seconds at 100 units per
            // second.
            if (x <= -kEndFactor * width) {
                state = ScrollTextState::End;
            }
            break;
        }
        case ScrollTextState::End:
            ShowBar(false);
            // Idle has to be set before the next call, or its guard would return at once and the
            // ticker would stop.
            state = ScrollTextState::Idle;
            TryToLoadScrollText();
            break;
        case ScrollTextState::Idle:
        case ScrollTextState::Init:
            break;
    }
}

float WinnersTicker::LineX() const { return txt_rect ? txt_rect->Local().anchoredPosition.x : 0; }

void WinnersTicker::SetLineX(float x) {
    if (txt_rect) {
        txt_rect->Local().anchoredPosition.x = x;
    }
}

void WinnersTicker::MeasureWidth() {
    if (!txt_scroll) {
        width = 0;
        return;
    }
    // The line's rectangle follows its text, so the clip and the end test agree.
    txt_scroll->FitToContent(true, false);
    width = txt_scroll->PreferredWidth();
}

void WinnersTicker::ShowBar(bool show) {
    if (obj_scroll_txt) {
        obj_scroll_txt->SetActive(show);
    }
}

float WinnersTicker::DrawDelay() {
    float lower = 0;
    float upper = 0;
    if (auto* config = ConfigManager::Instance()) {
        const auto& table = config->Table<SlotsAsset>();
        lower = table.ScrollTime_lowerlimit;
        upper = table.ScrollTime_upperlimit;
    }
    if (upper < lower) {
        std::swap(lower, upper);
    }
    return lower + static_cast<float>(uniform01_()) * (upper - lower);
}

// Both ends are included. For 1 to 13 the count is 13, so a draw of 0.5 gives 6.5, offset 6 and
// result 7. The clamp keeps a scripted draw of 1.0 at 13 instead of 14.
int WinnersTicker::DrawInRange(int first, int last) {
    int count = last - first + 1;
    int offset = static_cast<int>(std::floor(uniform01_() * count));
    return first + std::clamp(offset, 0, count - 1);
}

}  // namespace game
