// The server clock, the pass-day refresh and the online-time count.
#include <chrono>
#include <cstdio>

#include "engine/Engine.h"
#include "game/core/Debuger.h"
#include "game/core/GameData.h"
#include "game/core/GameToolTime.h"
#include "game/server/APIManager.h"
#include "game/server/ServerConfigData.h"
#include "game/server/ServerPlayerData.h"

namespace game {

// Keeps the distance to the device clock instead of the time itself, so the server time moves on
// between answers. Server 1000 at device 940 stores 60; at device 950 GetServerTime gives 1010. A
// time frozen by AppLeave is dropped.
void APIManager::SetServerTime(std::int64_t time) {
    timeDt = time - GameTool::GetTimestamp();
    if (cachedServerTime > 0) {
        cachedServerTime = 0;
    }
}

std::int64_t APIManager::GetServerTime() const {
    if (cachedServerTime > 0) {
        return cachedServerTime;
    }
    return GameTool::GetTimestamp() + timeDt;
}

// Freezes the server time at its present value. AppEnter does not lift the freeze; the next
// SetServerTime does, which RequestSuccess calls for each successful answer.
void APIManager::AppLeave() { cachedServerTime = GetServerTime(); }

void APIManager::AppEnter() {
    // Past login means the chain has reached the configuration state; before that no messages are
    // requested.
    if (state > APIState::login) {
        GetMessage();
    }
}

// False means that no countdown is set, not that it has run out. After the end the result stays
// true and timer goes negative: end 1000 at server time 1010 gives -10.
bool APIManager::GetCDTimer(std::int64_t& timer) const {
    std::int64_t end = playerData->LoginData().slots_info.timestamp;
    if (end == 0) {
        timer = 0;
        return false;
    }
    timer = end - GetServerTime();
    return true;
}

bool APIManager::GetSlotCDTimer(int index, std::int64_t& timer) const {
    const auto& countDown = playerData->LoginData().slots_info.count_down;
    // An index outside the list is treated like an entry of 0: no countdown.
    std::int64_t end = index >= 0 && index < static_cast<int>(countDown.size()) ? countDown[index] : 0;
    if (end == 0) {
        timer = 0;
        return false;
    }
    timer = end - GetServerTime();
    return true;
}

// Returns seconds since 1970, or 0 with a log line when the text cannot be used. "1970-01-02
// 00:00:10" gives 1 * 86400 + 10 = 86410.
std::int64_t APIManager::GetTimestamp(const std::string& text) {
    // Date-time texts of the server: "yyyy-MM-dd HH:mm:ss" (or with a "T"), read as UTC.
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char separator = ' ';
    // %c accepts any character, so the separator is checked below. Text after the seconds is not
    // looked at.
    int read = std::sscanf(text.c_str(), "%d-%u-%u%c%d:%d:%d", &year, &month, &day, &separator, &hour, &minute,
                           &second);
    std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
    // date.ok() rejects days the calendar lacks, such as 30 February. Second 60 is let through, as
    // in a leap second.
    if (read != 7 || (separator != ' ' && separator != 'T') || !date.ok() || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60) {
        Debuger::LogError(">>>>>not a date-time text: " + text);
        return 0;
    }
    auto days = std::chrono::sys_days{date}.time_since_epoch().count();
    return static_cast<std::int64_t>(days) * 86400 + hour * 3600 + minute * 60 + second;
}

// An unreadable text counts as 0 and is therefore not later than any positive server time.
bool APIManager::IsLaterServerTime(const std::string& text) const { return GetServerTime() < GetTimestamp(text); }

std::int64_t APIManager::GetPassDayTimestamp() const {
    const auto& list = configMgr->ConfigData().refresh.login;
    if (list.size() < 3) {
        return 0;
    }
    // The first entry serves while it is at least one second ahead, then the third takes over.
    // With 100 first and 300 third, server time 99 gives 100 and server time 100 gives 300.
    return list[0] - GetServerTime() >= 1 ? list[0] : list[2];
}

// Looks for a refresh time crossed since the recorded start, which is the server time of the first
// run when none is stored. Times already past at that point do not count. With a start of 100 and
// a refresh at 150, a run at 149 does nothing and one at 150 logs in again.
void APIManager::MonitorRefresh() {
    if (bPassDayLogin) {
        return;
    }
    if (!refreshTimes.contains("login")) {
        refreshTimes["login"] = GetServerTime();
    }
    std::int64_t last = refreshTimes["login"];
    std::int64_t now = GetServerTime();
    for (std::int64_t t : configMgr->ConfigData().refresh.login) {
        if (last < t && t <= now) {
            // Set before the login starts, so the following timer runs return at the top instead
            // of starting another one.
            bPassDayLogin = true;
            PassDayLogin();
            return;
        }
    }
}

void APIManager::MonitorReportOnlineTime() { GameData::SetDailyOnlineTime(GameData::DailyOnlineTime() + 1); }

void APIManager::StartMonitors() {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        return;
    }
    // Every completed configuration starts them; each runs once, so a new login
    // after a lost connection replaces the running pair instead of adding one.
    CancelMonitors();
    auto owner = Owner().GetHandle();
    monitorTimers.push_back(
        engine->Timer().Every(5.0, [this] { MonitorRefresh(); }, engine::TimeKind::Real, owner, true));
    // MonitorReportOnlineTime adds one per run, so this period is the unit of the stored online
    // time: minutes. Changing it changes what the number means.
    monitorTimers.push_back(
        engine->Timer().Every(60.0, [this] { MonitorReportOnlineTime(); }, engine::TimeKind::Real, owner, false));
}

// Without an engine there is nothing to cancel, but the ids are still forgotten. Calling it with
// no timers running does no harm.
void APIManager::CancelMonitors() {
    if (auto* engine = engine::Engine::Current()) {
        for (auto id : monitorTimers) {
            engine->Timer().Cancel(id);
        }
    }
    monitorTimers.clear();
}

}  // namespace game
