#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace clientkill {

// Where in a process's life its SIGKILL comes: a number of milliseconds after
// the process starts (the login chain), or after the n-th of one kind of log
// line of that process.
enum class KillAfter {
    Start,         // while it boots and logs in
    LoggedIn,      // the login chain is complete: the main screen opens
    SpinShown,     // a spin was shown and is about to go into the queue
    SpinRecorded,  // somewhere in the spins that follow a recorded one
    SyncSent,      // the visit's queue is on its way to the server
    WheelSpin,     // the wheel turns on its reward
    Never,         // the process plays its script to the end
};

// What the server does to the "slots/reward" answers of that process, after it
// has applied the request.
enum class AnswerFault {
    None,
    DropAll,   // every answer lost on the way: the client's retries too, the sync fails
    DropHalf,  // each answer lost with a chance of one half: a retry gets the stored answer
    HoldBack,  // the answer waits longer than the process lives: it is killed meanwhile
    Late,      // the answer comes late, while the game has gone on into its next visit
};

struct ProcessPlan {
    KillAfter killAfter = KillAfter::Never;
    int occurrence = 1;  // of the log line
    int delayMs = 0;     // after it
    AnswerFault fault = AnswerFault::None;
};

std::string Describe(const ProcessPlan& plan);

// The seeded sequence of process plans: the same seed, the same kills and faults.
class KillPlan {
public:
    // A held-back answer waits this long; a process with one is killed sooner.
    static constexpr int kHoldBackMs = 4000;
    // A late answer waits this long: it lands while the game has gone on to the
    // wheel and the next visit's first spin.
    static constexpr int kLateMs = 2500;

    explicit KillPlan(std::uint64_t seed) : random_(seed) {}
    ProcessPlan Next();

private:
    int Between(int low, int high);
    AnswerFault FaultBesideAKill();

    std::mt19937_64 random_;
};

}  // namespace clientkill
