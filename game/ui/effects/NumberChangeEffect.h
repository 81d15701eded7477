#pragma once

#include "base/Record.h"
#include "engine/Task.h"
#include "engine/ui/Text.h"
#include "game/ui/effects/BaseEffect.h"

namespace game {

// Counts a shown number up from one value to another in steps.
class NumberChangeEffect : public BaseEffect {
public:
    enum class NumberType { IntType = 0, FloatType = 1 };

    NumberType type = NumberType::IntType;
    int Step = 100;       // steps from the start to the end
    double Speed = 0.05;  // seconds between steps
    REELHOUSE_FIELDS_EXTENDS(BaseEffect, type, Step, Speed)
    // The label; the object's own unless set.
    engine::ui::Text* text = nullptr;
    double currentValue = 0;
    double endValue = 0;
    double offsetValue = 0;

    using BaseEffect::Init;
    // Stops a running count and shows begin; the next Play counts to end.
    void Init(double begin, double end);
    void Play() override;
    // Ends the count and shows the end value.
    void Stop();
    // Jumps to end when it is not above the current value or when immediately; otherwise counts to it.
    void SetTextValue(double end, bool immediately);

    bool IsCounting() const { return task_.IsRunning(); }
    // The text a value shows as.
    std::string Format(double value) const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Task Count();
    void Show(double value);
    void Cancel();
    engine::ui::Text* Label();

    engine::TaskHandle task_;
};

}  // namespace game
