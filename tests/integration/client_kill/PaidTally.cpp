/*
 * Keeps one entry for each spin number and each wheel spin number, fed event by event through Add,
 * and works out the totals and faults from these maps when asked. StartProcess has to come before
 * the events of each process: it clears only what was paid since the last sync, while the maps
 * carry on across processes. Sync answers are checked at once, as they come, and leave a line of
 * text when they disagree.
 */
#include "PaidTally.h"

#include <iterator>
#include <type_traits>

namespace clientkill {

void PaidTally::StartProcess() {
    paidSinceSent_ = {};
}

void PaidTally::Add(const PlayEvent& event) {
    std::visit(
        [this](const auto& e) {
            using Event = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<Event, SpinShown>) {
                OnShown(e);
            } else if constexpr (std::is_same_v<Event, SpinRecorded>) {
                OnRecorded(e);
            } else if constexpr (std::is_same_v<Event, WheelSpin>) {
                wheel_[e.number] = e.pays;  // a spin cut short comes back under its number
            } else if constexpr (std::is_same_v<Event, SyncSent>) {
                paidSinceSent_ = {};
            } else {
                // What is left must be a SyncAnswered; another kind of event added to PlayEvent
                // needs a branch of its own above.
                OnAnswered(e);
            }
        },
        event);
}

void PaidTally::OnShown(const SpinShown& shown) {
    SpinEntry& entry = spins_[shown.number];
    // A repeated showing replaces what the spin paid but keeps its recorded count, which is how
    // Doubled sees a number recorded by two processes.
    entry.pays = shown.pays;
    entry.lastShowingRecorded = false;
}

void PaidTally::OnRecorded(const SpinRecorded& recorded) {
    auto found = spins_.find(recorded.number);
    if (found == spins_.end())
        return;  // never shown: Unshown names it
    found->second.lastShowingRecorded = true;
    found->second.recorded += 1;
    paidSinceSent_ += found->second.pays;
}

void PaidTally::OnAnswered(const SyncAnswered& answer) {
    ++answers_;
    if (!answer.answered)
        return;  // nothing of the balance was answered, nothing replaced
    if (*answer.answered == answer.clientHad)
        return;
    answerMismatches_.push_back("the answer (sync_times " + std::to_string(answer.syncTimes) + ") says " +
                                ToText(*answer.answered) + ", the client held " + ToText(answer.clientHad) +
                                ", of which spins recorded after the sync was sent paid " +
                                ToText(paidSinceSent_));
}

Balance PaidTally::Paid() const {
    Balance total;
    for (const auto& [number, entry] : spins_)
        total += entry.pays;
    for (const auto& [number, pays] : wheel_)
        total += pays;
    return total;
}

std::int64_t PaidTally::Lost(std::int64_t serverSpins) const {
    // The server's count covers numbers 1 to serverSpins, so every higher key is lost: with 1, 2
    // and 3 shown and a count of 2, one is.
    return static_cast<std::int64_t>(std::distance(spins_.upper_bound(serverSpins), spins_.end()));
}

std::int64_t PaidTally::CutShort() const {
    std::int64_t cut = 0;
    for (const auto& [number, entry] : spins_)
        cut += entry.lastShowingRecorded ? 0 : 1;
    return cut;
}

std::int64_t PaidTally::Doubled() const {
    std::int64_t doubled = 0;
    for (const auto& [number, entry] : spins_)
        doubled += entry.recorded > 1 ? 1 : 0;
    return doubled;
}

std::vector<std::int64_t> PaidTally::Unshown(std::int64_t serverSpins) const {
    std::vector<std::int64_t> numbers;
    // Numbers start at 1. With only spin 2 shown and a count of 2, the result is {1}.
    for (std::int64_t n = 1; n <= serverSpins; ++n) {
        if (!spins_.count(n))
            numbers.push_back(n);
    }
    return numbers;
}

}  // namespace clientkill
