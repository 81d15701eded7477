/*
 * Sets the screen up once when the app object awakes and keeps a record of when a play was cut
 * short by losing focus. The awake step runs the base class first, because the settings are
 * applied only by the object that AppInstance then returns. Focus changes share mIsPlayed,
 * mEnterTimes and mEnterBackgroundTime, and each change is logged with the local time.
 */
#include "game/core/ApplicationScene.h"

#include <cstdio>

#include "engine/Screen.h"
#include "game/core/Debuger.h"
#include "game/core/GameToolTime.h"
#include "game/core/QString.h"

namespace game {
namespace {

// The count from GetTimestamp is taken as local wall-clock seconds as it stands; no zone
// conversion happens here.
std::chrono::local_seconds LocalNow() { return std::chrono::local_seconds(std::chrono::seconds(GameTool::GetTimestamp())); }

}  // namespace

ApplicationScene::ApplicationScene() : mEnterBackgroundTime(LocalNow()) {}

void ApplicationScene::SuperOnAwake() {
    KLApplication::SuperOnAwake();
    if (AppInstance() == this) {
        Initialize();
    }
}

void ApplicationScene::Initialize() {
    auto& settings = engine::Screen::Shared().settings;
    settings.multiTouchEnabled = false;
    settings.orientation = engine::ScreenOrientation::Portrait;
    settings.autorotateToLandscapeLeft = false;
    settings.autorotateToLandscapeRight = false;
    settings.autorotateToPortraitUpsideDown = false;
    settings.autorotateToPortrait = true;
    settings.sleepTimeout = engine::SleepTimeout::NeverSleep;
}

void ApplicationScene::OnApplicationFocus(bool focused) {
    std::chrono::local_seconds now = LocalNow();
    // Only the first loss of focus after mIsPlayed was set moves the stamp; further losses find
    // the flag false and leave the recorded time alone.
    if (!focused && mIsPlayed) {
        mIsPlayed = false;
        mEnterTimes = 0;
        mEnterBackgroundTime = now;
    }
    const char* line = focused ? ">>>>>ApplicationScene--进入前台 {0}" : ">>>>>ApplicationScene--进入后台 {0}";
    Debuger::Log(QString::Format(line, FormatLocalTime(now)));
}

std::string ApplicationScene::FormatLocalTime(std::chrono::local_seconds time) {
    using namespace std::chrono;
    // floor rounds towards the past, so the remainder stays within 0 to 86399 even before 1970.
    // For example, 90061 seconds gives day 1 (1970-01-02) and a remainder of 3661, shown as
    // 01:01:01.
    auto day = floor<days>(time);
    year_month_day date{day};
    hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace game
