#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PlayLog.h"

namespace clientkill {

// The test's own count of what the game showed as paid, kept from its log
// alone, across every process of the run in order.
//
// A spin is named by its number in the account's life. A spin shown but not
// yet recorded in the sync queue when its process was killed never reached
// the server; the server's plan still holds it, so the next process plays it
// again under the same number. So the tally counts each number once, with
// what its last showing paid, and that last showing must have been recorded:
// if the server's count of spins never takes it in, the player saw a spin
// nobody paid (lost). A number recorded twice would be reported twice
// (doubled). A showing whose process died between the showing and its
// "recorded" line may or may not have reached the queue; the server's count
// tells which.
//
// Every slot sync answer is checked as it comes: the balance the server
// answers must be the balance the client held just before it. The game pays
// nothing while a sync is on its way, so a spin recorded after the sync was
// sent is a fault too; the mismatch says what such spins paid.
class PaidTally {
public:
    // A new process of the game begins.
    void StartProcess();
    void Add(const PlayEvent& event);

    // What every counted spin and wheel spin paid.
    Balance Paid() const;
    std::int64_t Spins() const { return static_cast<std::int64_t>(spins_.size()); }
    std::int64_t WheelSpins() const { return static_cast<std::int64_t>(wheel_.size()); }
    // Spins shown that the server's count of `serverSpins` does not take in.
    std::int64_t Lost(std::int64_t serverSpins) const;
    // Spins recorded more than once.
    std::int64_t Doubled() const;
    // Spins the server counted that no line showed.
    std::vector<std::int64_t> Unshown(std::int64_t serverSpins) const;
    // Last showings whose process died before their "recorded" line.
    std::int64_t CutShort() const;
    // One line per sync answer whose balance was not the client's.
    const std::vector<std::string>& AnswerMismatches() const { return answerMismatches_; }
    int Answers() const { return answers_; }

private:
    struct SpinEntry {
        Balance pays;
        bool lastShowingRecorded = false;
        int recorded = 0;
    };

    void OnShown(const SpinShown& shown);
    void OnRecorded(const SpinRecorded& recorded);
    void OnAnswered(const SyncAnswered& answer);

    std::map<std::int64_t, SpinEntry> spins_;
    std::map<std::int64_t, Balance> wheel_;
    // Of this process: what the spins recorded since the last sync was sent paid.
    Balance paidSinceSent_;
    std::vector<std::string> answerMismatches_;
    int answers_ = 0;
};

}  // namespace clientkill
