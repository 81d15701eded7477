#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/server/RecordsSlots.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace game {

enum class ScrollTextState { Idle = 0, Init = 1, WaitBegin = 2, Active = 3, End = 4 };

// The winners ticker of the top bar: one line at a time scrolls leftwards
// across the bar. Half the lines are the server's (the player model's ticker
// list, fetched again with "ticker/info" when it has run dry), half are
// invented, and a jackpot of the player's own replaces whatever runs. Amounts
// are money and show with the currency sign. The top bar drives it every frame
// with the frame's time.
class WinnersTicker {
public:
    static constexpr float kScrollSpeed = 100;   // canvas units per second, leftwards
    static constexpr float kEndFactor = 1.2f;    // a line ends once it moved 1.2 of its width past x 0
    static constexpr int kInventedIdFirst = 1000001;
    static constexpr int kInventedIdLast = 1499999;
    static constexpr int kInventedThemes = 13;   // themes 1..13; 13 names no machine
    static constexpr int kExtraTheme = 13;
    static constexpr int kExtraThemeAmount = 100;

    // Uniform in [0, 1): the coin of the invented lines, their ids and themes, and the delays.
    using Uniform01 = std::function<double()>;

    // The bar (shown only while a line runs), the moving line and its label.
    engine::GameObject* obj_scroll_txt = nullptr;
    engine::GameObject* txt_rect = nullptr;
    engine::ui::Text* txt_scroll = nullptr;
    float width = 0;
    ScrollTextState state = ScrollTextState::Idle;
    float waitBegin_timer = 0;

    WinnersTicker();

    void Bind(engine::GameObject* bar, engine::GameObject* line, engine::ui::Text* label);
    // Replaces the random draws (tests script them).
    void SetRandom(Uniform01 uniform01) { uniform01_ = std::move(uniform01); }

    // Nothing unless idle; then an invented line, or the next server line (or a
    // request for more when the list is empty).
    void TryToLoadScrollText();
    // Shows `content` after `delayTime` seconds, from x 0.
    void PlayScrollText(const std::string& content, float delayTime);
    // The player's own jackpot line, at once, replacing the running one.
    void PlayScrollText_Self(const std::string& amount);
    // One frame of `dt` seconds.
    void Update(float dt);

    // The line's x (0 where it starts).
    float LineX() const;
    // Hides the bar and goes back to Idle without loading the next line.
    void Reset();

private:
    void PlayInventedLine();
    void PlayServerLine(const TickInfo& entry);
    float DrawDelay();
    int DrawInRange(int first, int last);
    void ShowBar(bool show);
    void SetLineX(float x);
    void MeasureWidth();

    Uniform01 uniform01_;
};

}  // namespace game
