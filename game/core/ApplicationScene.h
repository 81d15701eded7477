#pragma once

#include <chrono>
#include <string>

#include "game/core/KLApplication.h"

namespace game {

// The component actually placed on the app object: screen settings at start-up
// and the focus bookkeeping.
class ApplicationScene : public KLApplication {
public:
    ApplicationScene();

    // Local wall-clock time of the last focus loss that ended a play.
    std::chrono::local_seconds mEnterBackgroundTime;
    bool mIsPlayed = false;
    int mEnterTimes = 0;

    // The local time as the focus log lines show it: "yyyy-MM-dd HH:mm:ss".
    static std::string FormatLocalTime(std::chrono::local_seconds time);

protected:
    void SuperOnAwake() override;
    void OnApplicationFocus(bool focused) override;
    // Going to the background and back is the panel manager's business.
    void OnApplicationPause(bool) override {}

private:
    void Initialize();
};

}  // namespace game
