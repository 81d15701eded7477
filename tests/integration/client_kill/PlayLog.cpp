/*
 * Turns one line of the game's log into a typed event, or into nothing when the line is of no
 * known kind. ReadPlayEvent chooses a reader by a fixed piece of text, the reader's regular
 * expression picks out the fields, and ReadAmount converts the amounts. An amount is either chips
 * or money, so a full balance is the sum of two. ToText writes a balance in the same form of
 * words.
 */
#include "PlayLog.h"

#include <regex>
#include <sstream>

namespace clientkill {
namespace {

// The outer parentheses capture the amount whole, so each use of this in a pattern takes one group
// number and shifts those after it.
const std::string kAmount = R"((-?\d+ chips|-?\d+\.\d\d money))";

std::int64_t Whole(const std::string& text) {
    // Throws when the number does not fit, so an absurd value in a log stops the test rather than
    // being cut down.
    return std::stoll(text);
}

std::optional<PlayEvent> ReadSpinShown(const std::string& line) {
    static const std::regex pattern(R"(>>>>>slot spin (\d+) of theme (\d+): order (-?\d+), pays )" + kAmount);
    std::smatch m;
    // A search, not a full match: text before the arrows or after the amount does not matter.
    if (!std::regex_search(line, m, pattern))
        return std::nullopt;
    auto pays = ReadAmount(m[4]);
    if (!pays)
        return std::nullopt;
    return SpinShown{Whole(m[1]), static_cast<int>(Whole(m[2])), static_cast<int>(Whole(m[3])), *pays};
}

std::optional<PlayEvent> ReadSpinRecorded(const std::string& line) {
    static const std::regex pattern(R"(>>>>>slot spin (\d+) recorded in batch (-?\d+))");
    std::smatch m;
    if (!std::regex_search(line, m, pattern))
        return std::nullopt;
    return SpinRecorded{Whole(m[1]), Whole(m[2])};
}

std::optional<PlayEvent> ReadWheelSpin(const std::string& line) {
    static const std::regex pattern(R"(>>>>>wheel spin (\d+): type (-?\d+), pays )" + kAmount);
    std::smatch m;
    if (!std::regex_search(line, m, pattern))
        return std::nullopt;
    auto pays = ReadAmount(m[3]);
    if (!pays)
        return std::nullopt;
    return WheelSpin{Whole(m[1]), static_cast<int>(Whole(m[2])), *pays};
}

std::optional<PlayEvent> ReadSyncSent(const std::string& line) {
    static const std::regex pattern(R"(>>>>>slots/reward sends batches \[([-0-9,]*)\])");
    std::smatch m;
    if (!std::regex_search(line, m, pattern))
        return std::nullopt;
    SyncSent sent;
    std::stringstream ids(m[1].str());
    // "6,7" gives 6 and 7; an empty list gives no batches, since the first getline already fails.
    for (std::string id; std::getline(ids, id, ',');)
        sent.batches.push_back(Whole(id));
    return sent;
}

std::optional<PlayEvent> ReadSyncAnswered(const std::string& line) {
    // Group 1 is the whole choice between a balance and none, 2 and 3 are the answered amounts, 4
    // is sync_times, 5 and 6 are what the client had.
    static const std::regex pattern(R"(>>>>>slots/reward answer (balance )" + kAmount + ", " + kAmount +
                                    R"(|without a balance), sync_times (-?\d+); the client had )" + kAmount +
                                    ", " + kAmount);
    std::smatch m;
    if (!std::regex_search(line, m, pattern))
        return std::nullopt;
    SyncAnswered answer;
    // Group 2 takes no part in the match for "without a balance", and the optional then stays
    // empty.
    if (m[2].matched) {
        auto chips = ReadAmount(m[2]);
        auto money = ReadAmount(m[3]);
        if (!chips || !money)
            return std::nullopt;
        answer.answered = *chips;
        *answer.answered += *money;
    }
    answer.syncTimes = Whole(m[4]);
    auto chips = ReadAmount(m[5]);
    auto money = ReadAmount(m[6]);
    if (!chips || !money)
        return std::nullopt;
    answer.clientHad = *chips;
    answer.clientHad += *money;
    return answer;
}

}  // namespace

std::string ToText(const Balance& balance) {
    // The sign is taken off first and written by hand, because -35 / 100 is 0 and would lose it:
    // -35 cents gives "-0.35", and 5 cents gives "0.05".
    std::int64_t cents = balance.cents < 0 ? -balance.cents : balance.cents;
    std::string decimals = std::to_string(cents % 100);
    return std::to_string(balance.chips) + " chips, " + (balance.cents < 0 ? "-" : "") +
           std::to_string(cents / 100) + "." + (decimals.size() < 2 ? "0" : "") + decimals + " money";
}

std::optional<Balance> ReadAmount(const std::string& text) {
    static const std::regex chips(R"((-?)(\d+) chips)");
    static const std::regex money(R"((-?)(\d+)\.(\d\d) money)");
    std::smatch m;
    if (std::regex_match(text, m, chips)) {
        std::int64_t whole = Whole(m[2]);
        return Balance{m[1].length() > 0 ? -whole : whole, 0};
    }
    if (std::regex_match(text, m, money)) {
        // The minus sign is a group of its own for the same reason: "-0.35" is read as 0 * 100 +
        // 35 and then negated, while a whole part of "-0" would be plain 0.
        std::int64_t cents = Whole(m[2]) * 100 + Whole(m[3]);
        return Balance{0, m[1].length() > 0 ? -cents : cents};
    }
    return std::nullopt;
}

std::optional<PlayEvent> ReadPlayEvent(const std::string& line) {
    if (line.find(">>>>>slot spin ") != std::string::npos) {
        // Shown and recorded lines begin alike, so a line that does not fit the first pattern is
        // tried against the second.
        if (auto shown = ReadSpinShown(line))
            return shown;
        return ReadSpinRecorded(line);
    }
    if (line.find(">>>>>wheel spin ") != std::string::npos)
        return ReadWheelSpin(line);
    if (line.find(">>>>>slots/reward sends ") != std::string::npos)
        return ReadSyncSent(line);
    if (line.find(">>>>>slots/reward answer ") != std::string::npos)
        return ReadSyncAnswered(line);
    return std::nullopt;
}

}  // namespace clientkill
