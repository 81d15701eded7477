#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

// The lines of the game's diagnostic log that tell what a slot visit paid
// (game/slots: the round controller, the wheel and the slot sync), read as
// events.
namespace clientkill {

// An amount of the balance: whole chips and money in cents, exact.
struct Balance {
    std::int64_t chips = 0;
    std::int64_t cents = 0;

    Balance& operator+=(const Balance& other) {
        chips += other.chips;
        cents += other.cents;
        return *this;
    }
    friend Balance operator+(Balance a, const Balance& b) { return a += b; }
    friend Balance operator-(Balance a, const Balance& b) { return {a.chips - b.chips, a.cents - b.cents}; }
    friend bool operator==(const Balance&, const Balance&) = default;
};

std::string ToText(const Balance& balance);  // "1343 chips, 10.35 money"
inline void PrintTo(const Balance& balance, std::ostream* out) {
    *out << ToText(balance);
}

// "slot spin N of theme T: order O, pays A chips|money": shown, about to be recorded.
struct SpinShown {
    std::int64_t number = 0;
    int theme = 0;
    int order = 0;
    Balance pays;
};

// "slot spin N recorded in batch B": in the persisted sync queue.
struct SpinRecorded {
    std::int64_t number = 0;
    std::int64_t batch = 0;
};

// "wheel spin N: type T, pays A ...": the wheel started on its reward.
struct WheelSpin {
    std::int64_t number = 0;
    int type = 0;
    Balance pays;
};

// "slots/reward sends batches [..]".
struct SyncSent {
    std::vector<std::int64_t> batches;
};

// "slots/reward answer balance ..., sync_times S; the client had ...".
struct SyncAnswered {
    std::optional<Balance> answered;  // none when the answer carried no balance
    std::int64_t syncTimes = -1;
    Balance clientHad;
};

using PlayEvent = std::variant<SpinShown, SpinRecorded, WheelSpin, SyncSent, SyncAnswered>;

// The event a log line tells; nothing for every other line.
std::optional<PlayEvent> ReadPlayEvent(const std::string& line);

// "120 chips" or "0.35 money" (two decimals) as a balance amount.
std::optional<Balance> ReadAmount(const std::string& text);

}  // namespace clientkill
