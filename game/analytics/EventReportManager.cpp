/*
 * Turns value changes and screen moments into event names and sends them through
 * GameTool::SendEvent. The threshold events share EachCrossed, which walks an ascending table, and
 * the paired events share FirstThenGeneral, whose flag comes from the totals in GameData. Nothing
 * is remembered here between calls.
 */
#include "game/analytics/EventReportManager.h"

#include <charconv>

#include "game/analytics/GameToolEvents.h"
#include "game/core/GameData.h"

namespace game {
namespace {

void Report(const std::string& name) { GameTool::SendEvent(name, ""); }

// Calls report(t) for every threshold t with oldValue < t <= newValue, ascending.
template <class Table, class Value, class ReportFn>
void EachCrossed(const Table& steps, Value oldValue, Value newValue, ReportFn report) {
    for (auto threshold : steps) {
        // Stopping early relies on the ascending table; in an unsorted one, smaller thresholds
        // after this one would be missed.
        if (threshold > newValue) {
            break;
        }
        // Strict on the old side, so a threshold already reached is not reported by the next
        // change: chips from 900 to 10000 report 1000, 5000 and 10000, then 10000 to 12000 reports
        // nothing. A falling value reports nothing either.
        if (oldValue < threshold) {
            report(threshold);
        }
    }
}

void FirstThenGeneral(bool isFirst, const char* firstName, const char* generalName) {
    if (isFirst) {
        Report(firstName);
    }
    Report(generalName);
}

}  // namespace


std::string EventReportManager::MoneyStepSuffix(float threshold) {
    char text[32];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // float, whatever the locale. It adds no terminating zero, so the string must end at
    // result.ptr.
    auto result = std::to_chars(text, text + sizeof text, threshold);
    std::string suffix(text, result.ptr);
    for (char& each : suffix) {
        if (each == '.') {
            each = '_';
        }
    }
    return suffix;
}

void EventReportManager::OpenApp() { Report(Game_start); }

void EventReportManager::StartGame() { Report(Game_enter); }

void EventReportManager::ChipsEvent(int oldValue, int newValue) {
    EachCrossed(chipsStep, oldValue, newValue,
                [](int threshold) { Report(Tokens_get_ + std::to_string(threshold)); });
}

void EventReportManager::MoneyEvent(float oldValue, float newValue) {
    EachCrossed(moneyStep, oldValue, newValue,
                [](float threshold) { Report(coins_get_ + MoneyStepSuffix(threshold)); });
}

void EventReportManager::DailyOnlineTimeEvent(int oldValue, int newValue) {
    EachCrossed(OnlineTimeStep, oldValue, newValue,
                [](int threshold) { Report(Play_time_ + std::to_string(threshold)); });
}

void EventReportManager::FirstDaySpinCount(int oldValue, int newValue) {
    if (GameData::LoginDays() > 1) {
        return;
    }
    EachCrossed(SpinCount, oldValue, newValue,
                [](int threshold) { Report(Spin_new_ + std::to_string(threshold)); });
}

void EventReportManager::SlotsStart() { FirstThenGeneral(GameData::TotalSlots() <= 0, Slots_first_start, Slots_start); }

// Totals of 0 and 1 both count as the first end, while SlotsStart accepts only 0; from 2 on the
// general name goes alone.
void EventReportManager::SlotsEnd() { FirstThenGeneral(GameData::TotalSlots() <= 1, Slots_first_end, Slots_end); }

void EventReportManager::SpinUIEnter() { FirstThenGeneral(GameData::TotalSpin() <= 0, Spin_first_start, Spin_start); }

void EventReportManager::SpinUIOut() { FirstThenGeneral(GameData::TotalSpin() <= 0, Spin_first_out, Spin_out); }

void EventReportManager::WatchedSpinAD() {
    FirstThenGeneral(GameData::TotalSpin() <= 0, Spin_first_ad_watched, Spin_ad_watched);
}

void EventReportManager::FailedSpinAD() {
    FirstThenGeneral(GameData::TotalSpin() <= 0, Spin_first_ad_failed, Spin_ad_failed);
}

void EventReportManager::RaffleEvent(const std::string& eventName, const std::string& name, int type) {
    Report(eventName + name + "_" + std::to_string(type));
}

}  // namespace game
