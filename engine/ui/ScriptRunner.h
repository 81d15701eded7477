#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace engine::ui {

class UiInput;

// Plays a script of user actions against the widget trees, one action per
// frame (or as many frames as it waits):
//
//   click PATH [SECONDS]       press and release at the middle of the object; with SECONDS,
//                              wait up to that long for it to take a press (a panel that is
//                              still covered by an overlay), else at once
//   press PATH SECONDS         hold it that long (a long press), then release
//   type PATH TEXT             focus an input field, type the rest of the line, press Enter
//   wait SECONDS               let that much game time pass
//   wait-panel PATH [SECONDS]  until the object is active in the hierarchy (timeout 10 s)
//   wait-open PATH [SECONDS]   until the panel is open: shown and its opening animation done
//                              (timeout 10 s); the game says what open means (SetOpenCheck)
//   expect-text PATH TEXT      the label (or input field) shows exactly the rest of the line
//   screenshot NAME            save the frame as <dir>/NAME.png (letters, digits, '.', '_', '-')
//   when PATH click TARGET     from here on, whenever the object at PATH is active and TARGET
//                              can be pressed, click TARGET: for what may pop up at any time
//                              (an offer, a reward panel). Once per showing: the rule fires
//                              again only after PATH went inactive or TARGET unpressable.
//                              Rules are tried in their order, at most one click a frame, and
//                              rest while a press is held; they never fail the script.
//
// SECONDS is a finite number, 0 or more. '#' starts a comment line; blank lines are skipped. PATH starts at a canvas
// ("Main/shop/btn_buy" or "shop/btn_buy"). A click reaches the object through
// hit testing, as a finger would: a covered, hidden or locked object fails the
// step. The first failure stops the script with "file:line: what was
// expected, what was found".
class ScriptRunner {
public:
    enum class Command { Click, Press, Type, Wait, WaitPanel, WaitOpen, ExpectText, Screenshot, When };
    // Whether the panel at an object is open; the engine knows no panels.
    using OpenCheck = std::function<bool(GameObject&)>;

    struct Action {
        Command command = Command::Wait;
        int line = 0;
        std::string path;
        std::string text;  // the rest of the line; a `when` rule's TARGET
        double seconds = 0;
    };

    ScriptRunner(UiInput& input, std::filesystem::path screenshotDir);

    // False (and Failure() says why) when the file cannot be read or a line does not parse.
    bool LoadFile(const std::filesystem::path& file);
    bool LoadText(std::string_view text, std::string fileName);
    // What `wait-open` asks; without one, `wait-open` fails.
    void SetOpenCheck(OpenCheck check) { openCheck_ = std::move(check); }
    const std::vector<Action>& Actions() const { return actions_; }

    // Runs the script for one frame. gameTime paces `wait`, realTime presses and timeouts.
    void Step(double gameTime, double realTime);

    bool Finished() const { return failed_ || next_ >= actions_.size(); }
    bool Failed() const { return failed_; }
    const std::string& Failure() const { return failure_; }

    // The file a screenshot should be written to this frame, if one is due;
    // the presenter writes it and reports back.
    std::optional<std::filesystem::path> PendingScreenshot() const { return pendingScreenshot_; }
    void ScreenshotDone(bool written);

private:
    enum class Phase { Ready, Pressing, Waiting, WaitingPanel, WaitingOpen, WaitingPress, Shooting };

    // A `when` rule in force.
    struct Rule {
        std::string when;
        std::string target;
        bool armed = true;  // false from its click until the showing it answered is over
    };

    std::optional<Action> ParseLine(std::string_view line, int number);
    void Start(const Action& action, double gameTime, double realTime);
    void Continue(const Action& action, double gameTime, double realTime);
    void Done();
    void ContinueWaitingOpen(const Action& action, double realTime);
    void Fail(const Action& action, const std::string& message);
    void ParseError(int line, const std::string& message);
    // The object at the action's path, ready to take a press; nullptr after failing.
    GameObject* Reachable(const Action& action);
    // Where a press of the object at `path` lands; nothing, and why, when it cannot be pressed.
    std::optional<Vec2> PressPoint(std::string_view path, std::string& problem, GameObject** found = nullptr);
    // Clicks the target of the first rule that is due; true when one fired.
    bool ApplyRules(double realTime);
    GameObject* FindObject(std::string_view path) const;

    UiInput& input_;
    std::filesystem::path screenshotDir_;
    OpenCheck openCheck_;
    std::string file_;
    std::vector<Action> actions_;
    std::vector<Rule> rules_;
    std::size_t next_ = 0;
    Phase phase_ = Phase::Ready;
    double until_ = 0;
    Vec2 pressPoint_;
    std::optional<std::filesystem::path> pendingScreenshot_;
    bool failed_ = false;
    std::string failure_;
};

}  // namespace engine::ui
