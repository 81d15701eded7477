#include "game/ui/effects/NumberChangeEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/Debuger.h"
#include "game/i18n/GameToolNumbers.h"

namespace game {
namespace {

// Frame times are sums of floating-point steps; a step due this close counts as due.
constexpr double kTimeEpsilon = 1e-9;

double GameNow() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->Tasks().Now(engine::TimeKind::Game) : 0.0;
}

}  // namespace

engine::ui::Text* NumberChangeEffect::Label() {
    if (!text) {
        text = Owner().GetComponent<engine::ui::Text>();
    }
    return text;
}

std::string NumberChangeEffect::Format(double value) const {
    if (type == NumberType::IntType) {
        double whole = std::floor(value);
        // Past the int range the count shows its end bound rather than wrapping.
        whole = std::clamp(whole, -2147483648.0, 2147483647.0);
        return GameTool::IntToString(static_cast<int>(whole));
    }
    return GameTool::TwoCountNumber(value);
}

void NumberChangeEffect::Show(double value) {
    if (engine::ui::Text* label = Label()) {
        label->SetText(Format(value));
    }
}

void NumberChangeEffect::Cancel() {
    task_.Cancel();
    task_ = {};
}

void NumberChangeEffect::Init(double begin, double end) {
    Cancel();
    currentValue = begin;
    endValue = end;
    int steps = Step > 0 ? Step : 1;
    offsetValue = (end - begin) / steps;
    if (type == NumberType::IntType) {
        offsetValue = std::max(1.0, offsetValue);
    }
    Show(begin);
}

void NumberChangeEffect::Play() {
    Cancel();
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) {
        Debuger::LogError(">>>>>NumberChangeEffect: no engine runs; the end value is shown");
        Stop();
        return;
    }
    if (currentValue >= endValue) {
        return;  // nothing to count: the shown value stays
    }
    if (offsetValue <= 0) {
        Debuger::LogError(">>>>>NumberChangeEffect on " + Owner().Name() + ": a step of " +
                          std::to_string(offsetValue) + " never reaches the end; the end value is shown");
        Stop();
        return;
    }
    task_ = engine->Tasks().Start(Count(), Owner().GetHandle());
}

engine::Task NumberChangeEffect::Count() {
    // Steps fall due at fixed times from the start, so a slow frame catches up
    // and the shown value at any moment does not depend on the frame rate.
    double start = GameNow();
    long long done = 0;
    while (currentValue < endValue) {
        double due = start + static_cast<double>(done) * Speed;
        if (GameNow() + kTimeEpsilon < due) {
            co_await engine::WaitUntil{[due] { return GameNow() + kTimeEpsilon >= due; }};
        }
        currentValue = std::min(currentValue + offsetValue, endValue);
        Show(currentValue);
        ++done;
    }
}

void NumberChangeEffect::Stop() {
    Cancel();
    currentValue = endValue;
    Show(endValue);
}

void NumberChangeEffect::SetTextValue(double end, bool immediately) {
    if (end <= currentValue || immediately) {
        Cancel();
        currentValue = end;
        endValue = end;
        Show(end);
        return;
    }
    Init(currentValue, end);
    Play();
}

void NumberChangeEffect::OnDisable() {
    // A count cut short by a closing screen would stay half-way; show where it was going.
    if (task_.IsRunning()) {
        Stop();
    }
}

void NumberChangeEffect::OnDestroy() {
    Cancel();
    BaseEffect::OnDestroy();
}

}  // namespace game
