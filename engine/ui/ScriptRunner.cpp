/*
 * Plays a text script against the user interface, one action per line, through the same pointer,
 * text and key calls of UiInput. LoadText() parses the whole script into actions_ up front, and
 * Step(), called repeatedly, starts the action at next_ or continues it according to phase_.
 * Done() moves on to the next action, while Fail() stops at the current one with a message naming
 * file and line. Rules added by "when" lines are tried before the action and may take a step for
 * themselves. Only "wait" runs on game time; presses and timeouts use real time.
 */
#include "engine/ui/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiTree.h"

namespace engine::ui {
namespace {

// Seconds of real time that wait-panel and wait-open allow when the line gives none.
constexpr double kDefaultPanelTimeout = 10;

// A carriage return is cut at the end only, which lets scripts with Windows line ends parse like
// others.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Splits off the first word; the rest keeps its inner spaces.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return word;
}

// A finite, non-negative number: from_chars also reads "nan" and "inf", and a
// wait of either would never end.
std::optional<double> Seconds(std::string_view word) {
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must use up the whole word, so "2s" is refused, and an empty word fails as well.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

// With no slash and no leading dot, names such as "a/b" and ".." are refused, so the picture's
// file lies directly in the screenshot folder.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// A stream writes 10 as "10", where std::to_string would give "10.000000".
std::string SecondsText(double seconds) {
    std::ostringstream text;
    text << seconds;
    return text.str();
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

ScriptRunner::ScriptRunner(UiInput& input, std::filesystem::path screenshotDir)
    : input_(input), screenshotDir_(std::move(screenshotDir)) {}

bool ScriptRunner::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        file_ = file.string();
        failed_ = true;
        failure_ = file_ + ": the script cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

// The first bad line ends the load with failed_ set; the actions parsed before it stay in the
// list.
bool ScriptRunner::LoadText(std::string_view text, std::string fileName) {
    file_ = std::move(fileName);
    actions_.clear();
    rules_.clear();
    next_ = 0;
    failed_ = false;
    failure_.clear();
    std::istringstream lines{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Blank lines and comments are counted too, so the number in a message matches the line in
        // the file.
        ++number;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto action = ParseLine(line, number);
        if (!action) {
            return false;
        }
        actions_.push_back(std::move(*action));
    }
    return true;
}

// Only records the failure and writes nothing to the log, unlike Fail(), which reports a failure
// of a running action.
void ScriptRunner::ParseError(int line, const std::string& message) {
    failed_ = true;
    failure_ = file_ + ":" + std::to_string(line) + ": " + message;
}

// The helpers below all eat from the same `rest`, so they must be called in the order of the words
// on the line. Joined with ||, they stop at the first problem, and its message is not overwritten
// by a later one.
std::optional<ScriptRunner::Action> ScriptRunner::ParseLine(std::string_view line, int number) {
    std::string_view rest = line;
    std::string_view word = NextWord(rest);
    Action action;
    action.line = number;
    auto needPath = [&]() {
        action.path = std::string(NextWord(rest));
        if (action.path.empty()) {
            ParseError(number, std::string(word) + ": a PATH is missing");
            return false;
        }
        return true;
    };
    auto needSeconds = [&](bool optional) {
        std::string_view value = NextWord(rest);
        // A missing optional value leaves action.seconds as it was, so a default has to be set
        // before the call.
        if (value.empty() && optional) {
            return true;
        }
        auto seconds = Seconds(value);
        if (!seconds) {
            ParseError(number, std::string(word) + ": expected seconds, found " + Quote(value));
            return false;
        }
        action.seconds = *seconds;
        return true;
    };
    auto noMore = [&]() {
        if (!Trim(rest).empty()) {
            ParseError(number, std::string(word) + ": unexpected " + Quote(Trim(rest)));
            return false;
        }
        return true;
    };
    if (word == "click") {
        action.command = Command::Click;
        if (!needPath() || !needSeconds(true) || !noMore()) {
            return std::nullopt;
        }
    } else if (word == "press") {
        action.command = Command::Press;
        if (!needPath() || !needSeconds(false) || !noMore()) {
            return std::nullopt;
        }
    } else if (word == "type" || word == "expect-text") {
        // Both commands take free text, so noMore() is not called. Only one separator is removed
        // after the path: "type Name  Bob" with two spaces gives " Bob". Without any text the
        // string is empty, which is accepted.
        action.command = word == "type" ? Command::Type : Command::ExpectText;
        if (!needPath()) {
            return std::nullopt;
        }
        // The text is the rest of the line after one separating space.
        action.text = std::string(rest);
        while (!action.text.empty() && (action.text.back() == '\r' || action.text.back() == ' ')) {
            action.text.pop_back();
        }
    } else if (word == "wait") {
        action.command = Command::Wait;
        if (!needSeconds(false) || !noMore()) {
            return std::nullopt;
        }
    } else if (word == "wait-panel" || word == "wait-open") {
        action.command = word == "wait-panel" ? Command::WaitPanel : Command::WaitOpen;
        // Set before needSeconds(): "wait-panel Shop" keeps 10, "wait-panel Shop 3" ends with 3.
        action.seconds = kDefaultPanelTimeout;
        if (!needPath() || !needSeconds(true) || !noMore()) {
            return std::nullopt;
        }
    } else if (word == "screenshot") {
        action.command = Command::Screenshot;
        action.text = std::string(NextWord(rest));
        // An omitted name fails here as well, since an empty one is refused.
        if (!IsSafeName(action.text)) {
            ParseError(number, "screenshot: NAME must be letters, digits, '.', '_' or '-', found " + Quote(action.text));
            return std::nullopt;
        }
        if (!noMore()) {
            return std::nullopt;
        }
    } else if (word == "when") {
        // The shown object's path goes into `path` and the click target into `text`; Start()
        // builds the rule from these two.
        action.command = Command::When;
        if (!needPath()) {
            return std::nullopt;
        }
        std::string_view verb = NextWord(rest);
        action.text = std::string(NextWord(rest));
        if (verb != "click" || action.text.empty()) {
            ParseError(number, "when: expected \"when PATH click TARGET\"");
            return std::nullopt;
        }
        if (!noMore()) {
            return std::nullopt;
        }
    } else {
        ParseError(number,
                   "unknown action " + Quote(word) +
                       " (click, press, type, wait, wait-panel, wait-open, expect-text, screenshot, when)");
        return std::nullopt;
    }
    return action;
}

// next_ stays on the failed action. The phase goes back to Ready and the requested screenshot is
// dropped, so nothing half done remains pending.
void ScriptRunner::Fail(const Action& action, const std::string& message) {
    failed_ = true;
    failure_ = file_ + ":" + std::to_string(action.line) + ": " + message;
    phase_ = Phase::Ready;
    pendingScreenshot_.reset();
    Log::Error(">>>>>script failed: " + failure_);
}

// The next action is not started here but by a later Step(), so each action takes at least one
// step of its own.
void ScriptRunner::Done() {
    ++next_;
    phase_ = Phase::Ready;
}

// The path is looked up anew at each call and no pointer is kept, so a wait also finds an object
// created after it began.
GameObject* ScriptRunner::FindObject(std::string_view path) const { return UiTree::Find(input_.Canvases(), path); }

// Finds where a real pointer would have to press the object, or says in `problem` why it can't.
// The checks run from the plainest cause to the subtlest: missing, inactive, without a target,
// covered, not interactable. `found` is filled even when the result is empty.
std::optional<Vec2> ScriptRunner::PressPoint(std::string_view path, std::string& problem,
                                             GameObject** found) {
    GameObject* object = FindObject(path);
    if (found) {
        *found = object;
    }
    if (!object) {
        problem = "no object at " + Quote(path);
        return std::nullopt;
    }
    if (!object->ActiveInHierarchy()) {
        problem = Quote(path) + " is not active";
        return std::nullopt;
    }
    PointerTarget* wanted = UiTree::TargetOf(object);
    if (!wanted) {
        problem = Quote(path) + " has nothing that answers a press";
        return std::nullopt;
    }
    Rect rect = RectLayout::CanvasRect(*object);
    // The centre of the rectangle: one at (100, 50) with size 80 x 40 is pressed at (140, 70).
    Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
    PointerTarget* reached = input_.TargetAt(point);
    // Targets are compared, not objects, so it does not matter which object is hit as long as the
    // same target answers. Another target on top means a user could not press it there either.
    if (reached != wanted) {
        // This hit test only serves the message, to name what lies in the way.
        GameObject* hit = UiTree::HitTest(input_.Canvases(), point);
        problem = Quote(path) + " cannot be pressed: the pointer reaches " +
                  (hit ? Quote(hit->PathFromRoot()) : std::string("nothing")) + " there";
        return std::nullopt;
    }
    if (!wanted->IsInteractive()) {
        problem = Quote(path) + " is not interactable";
        return std::nullopt;
    }
    return point;
}

// For actions that must succeed at once: a problem fails the script right here. Waiting clicks
// call PressPoint() themselves, because for them a problem is no failure until the time is up.
GameObject* ScriptRunner::Reachable(const Action& action) {
    std::string problem;
    GameObject* object = nullptr;
    auto point = PressPoint(action.path, problem, &object);
    if (!point) {
        Fail(action, problem);
        return nullptr;
    }
    // Kept in a member because a "press" is released steps later, at the same point.
    pressPoint_ = *point;
    return object;
}

// Clicks for at most one rule per call, in the order the rules were added, and returns true when
// it did. A rule fires once per showing: it is disarmed by its click and armed again when its
// object is hidden or its target can't be pressed, so a panel that stays open is not clicked at
// every step.
bool ScriptRunner::ApplyRules(double realTime) {
    for (auto& rule : rules_) {
        GameObject* shown = FindObject(rule.when);
        std::string problem;
        // The problem text is dropped on purpose: for a rule, a target that can't be pressed just
        // means waiting.
        auto point = shown && shown->ActiveInHierarchy() ? PressPoint(rule.target, problem) : std::nullopt;
        if (!point) {
            rule.armed = true;  // the showing is over (or never began): the next one is answered
            continue;
        }
        if (!rule.armed) {
            continue;
        }
        rule.armed = false;
        Log::Info(">>>>>script: " + rule.when + " is shown, clicking " + rule.target);
        input_.PointerDown(*point, realTime);
        input_.PointerUp(*point, realTime);
        return true;
    }
    return false;
}

// Begins an action and, where it can, finishes it in the same call. The timed waits set until_ and
// phase_ first and then call Continue(), so a condition that already holds costs no further step.
void ScriptRunner::Start(const Action& action, double gameTime, double realTime) {
    switch (action.command) {
        case Command::Click:
            // With a time given, the click waits up to that long for the target to become
            // pressable; without one it must be pressable now.
            if (action.seconds > 0) {
                until_ = realTime + action.seconds;
                phase_ = Phase::WaitingPress;
                Continue(action, gameTime, realTime);
            } else if (Reachable(action)) {
                input_.PointerDown(pressPoint_, realTime);
                input_.PointerUp(pressPoint_, realTime);
                Done();
            }
            break;
        case Command::Press:
            if (Reachable(action)) {
                input_.PointerDown(pressPoint_, realTime);
                until_ = realTime + action.seconds;
                // Continue() is not called here, so even a press of 0 seconds is held until a
                // later step.
                phase_ = Phase::Pressing;
            }
            break;
        case Command::Type: {
            GameObject* object = Reachable(action);
            if (!object) {
                break;
            }
            // The field must sit on the named object itself; being pressable through another
            // object's target is not enough.
            auto* field = object->GetComponent<InputField>();
            if (!field) {
                Fail(action, Quote(action.path) + " is not an input field");
                break;
            }
            // TextInput() and Key() name no field, so the press on the field has to come first.
            input_.PointerDown(pressPoint_, realTime);
            input_.PointerUp(pressPoint_, realTime);
            input_.TextInput(action.text);
            input_.Key(UiKey::Enter);
            Done();
            break;
        }
        case Command::Wait:
            // The one deadline on the game clock: the wait advances only as game time does.
            until_ = gameTime + action.seconds;
            phase_ = Phase::Waiting;
            Continue(action, gameTime, realTime);
            break;
        case Command::WaitPanel:
            until_ = realTime + action.seconds;
            phase_ = Phase::WaitingPanel;
            Continue(action, gameTime, realTime);
            break;
        case Command::WaitOpen:
            // Checked before the phase begins, because ContinueWaitingOpen() calls openCheck_
            // without testing it.
            if (!openCheck_) {
                Fail(action, "wait-open: nothing tells whether a panel is open (no open check is set)");
                break;
            }
            until_ = realTime + action.seconds;
            phase_ = Phase::WaitingOpen;
            Continue(action, gameTime, realTime);
            break;
        // Compares once, exactly and without waiting, so a text that appears later needs a wait in
        // front. An inactive object is read too, and an input field takes precedence over a label
        // on the same object.
        case Command::ExpectText: {
            GameObject* object = FindObject(action.path);
            if (!object) {
                Fail(action, "expect-text: no object at " + Quote(action.path));
                break;
            }
            std::optional<std::string> shown;
            if (auto* field = object->GetComponent<InputField>()) {
                shown = field->Value();
            } else if (auto* label = object->GetComponent<Text>()) {
                shown = label->Value();
            }
            if (!shown) {
                Fail(action, "expect-text: " + Quote(action.path) + " has no text");
            } else if (*shown != action.text) {
                Fail(action, "expect-text " + action.path + ": expected " + Quote(action.text) + ", found " +
                                 Quote(*shown));
            } else {
                Done();
            }
            break;
        }
        case Command::Screenshot:
            // Only leaves a request; the action stays in Shooting until ScreenshotDone() reports
            // the result.
            pendingScreenshot_ = screenshotDir_ / (action.text + ".png");
            phase_ = Phase::Shooting;
            break;
        case Command::When:
            // The rule stays in rules_ for the steps that follow; the script itself moves on at
            // once.
            rules_.push_back(Rule{action.path, action.text});
            Done();
            break;
    }
}

void ScriptRunner::Continue(const Action& action, double gameTime, double realTime) {
    switch (phase_) {
        case Phase::Pressing:
            // The small margin absorbs rounding in summed frame times: ten steps of 0.1 add up to
            // slightly less than 1, and without it a time of 1 second would last one step longer.
            if (realTime + 1e-9 >= until_) {
                input_.PointerUp(pressPoint_, realTime);
                Done();
            }
            break;
        case Phase::Waiting:
            if (gameTime + 1e-9 >= until_) {
                Done();
            }
            break;
        case Phase::WaitingPanel: {
            GameObject* object = FindObject(action.path);
            // Success is tested before the deadline, so a panel that shows up in a late step still
            // counts.
            if (object && object->ActiveInHierarchy()) {
                Done();
            } else if (realTime > until_) {
                Fail(action, "wait-panel: " + Quote(action.path) + (object ? " is still inactive" : " does not exist") +
                                 " after " + SecondsText(action.seconds) + " s");
            }
            break;
        }
        case Phase::WaitingOpen:
            ContinueWaitingOpen(action, realTime);
            break;
        case Phase::WaitingPress: {
            std::string problem;
            // The point is computed again at each try, so a target that moves while waiting is
            // pressed where it is now.
            if (auto point = PressPoint(action.path, problem)) {
                input_.PointerDown(*point, realTime);
                input_.PointerUp(*point, realTime);
                Done();
            } else if (realTime > until_) {
                // Reports the problem found by the last try, for example that something still
                // covers the target.
                Fail(action, problem + " after " + SecondsText(action.seconds) + " s");
            }
            break;
        }
        // A screenshot is ended by ScreenshotDone(), and Step() sends Ready to Start(), so neither
        // has anything to do here.
        case Phase::Shooting:
        case Phase::Ready:
            break;
    }
}

// Asks openCheck_ instead of the active state, so an existing object can still count as not open,
// and the timeout message tells that from a missing one.
void ScriptRunner::ContinueWaitingOpen(const Action& action, double realTime) {
    GameObject* object = FindObject(action.path);
    if (object && openCheck_(*object)) {
        Done();
    } else if (realTime > until_) {
        Fail(action, "wait-open: " + Quote(action.path) + (object ? " is still not open" : " does not exist") +
                         " after " + SecondsText(action.seconds) + " s");
    }
}

void ScriptRunner::ScreenshotDone(bool written) {
    // A report that no screenshot is waiting for is ignored; otherwise it would complete an
    // unrelated action. Finished() also guards the index below.
    if (phase_ != Phase::Shooting || Finished()) {
        return;
    }
    const Action& action = actions_[next_];
    // Copied before the reset because the failure message still needs the path.
    auto path = pendingScreenshot_;
    pendingScreenshot_.reset();
    if (!written) {
        Fail(action, "screenshot: could not write " + (path ? path->string() : action.text));
        return;
    }
    Done();
}

// Handles at most one rule click or one action per call. Once the script is finished, it returns
// before the rules, so they click no more either.
void ScriptRunner::Step(double gameTime, double realTime) {
    if (Finished()) {
        return;
    }
    // A click of a rule takes the frame; the action goes on in the next. No
    // rule presses while the script holds the pointer or a screenshot is due.
    bool actionBusy = phase_ == Phase::Pressing || phase_ == Phase::Shooting;
    // Rules go first, so a panel that pops up over the script's target can be clicked away before
    // the action tries to press it.
    if (!actionBusy && ApplyRules(realTime)) {
        return;
    }
    const Action& action = actions_[next_];
    // Ready means the action at next_ has not begun; the other phases belong to one already under
    // way.
    if (phase_ == Phase::Ready) {
        Start(action, gameTime, realTime);
    } else {
        Continue(action, gameTime, realTime);
    }
}

}  // namespace engine::ui
