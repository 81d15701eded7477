/*
 * Draws from one seeded generator what happens to each successive game process: when it is killed
 * and what becomes of the server's answers. Next picks the moment by weight, then draws the delay,
 * occurrence and fault within ranges that belong to that moment. All draws go through Between, so
 * adding, removing or reordering one changes the plans that follow for the same seed. Describe
 * puts a finished plan into words.
 */
#include "KillPlan.h"

#include <array>

namespace clientkill {
namespace {

const char* Name(KillAfter at) {
    switch (at) {
        case KillAfter::Start:
            return "the start";
        case KillAfter::LoggedIn:
            return "the login";
        case KillAfter::SpinShown:
            return "spin shown";
        case KillAfter::SpinRecorded:
            return "spin recorded";
        case KillAfter::SyncSent:
            return "sync sent";
        case KillAfter::WheelSpin:
            return "wheel spin";
        case KillAfter::Never:
            break;
    }
    return "never";
}

const char* Name(AnswerFault fault) {
    switch (fault) {
        case AnswerFault::DropAll:
            return ", every answer dropped";
        case AnswerFault::DropHalf:
            return ", half the answers dropped";
        case AnswerFault::HoldBack:
            return ", the answer held back";
        case AnswerFault::Late:
            return ", the answers late";
        case AnswerFault::None:
            break;
    }
    return "";
}

}  // namespace

std::string Describe(const ProcessPlan& plan) {
    if (plan.killAfter == KillAfter::Never)
        return std::string("no kill") + Name(plan.fault);
    // Gives for example "kill 20 ms after spin shown #3, half the answers dropped"; the fault's
    // text brings its own comma, so no fault adds nothing.
    return "kill " + std::to_string(plan.delayMs) + " ms after " + Name(plan.killAfter) + " #" +
           std::to_string(plan.occurrence) + Name(plan.fault);
}

int KillPlan::Between(int low, int high) {
    // Both ends are included. The C++ standard leaves this distribution's algorithm to the
    // library, so another standard library may draw other plans from the same seed.
    return std::uniform_int_distribution<int>(low, high)(random_);
}

AnswerFault KillPlan::FaultBesideAKill() {
    int pick = Between(1, 100);
    // Out of 100: 60 without a fault, 25 with half the answers dropped (61 to 85), 15 with all
    // dropped.
    if (pick <= 60)
        return AnswerFault::None;
    return pick <= 85 ? AnswerFault::DropHalf : AnswerFault::DropAll;
}

ProcessPlan KillPlan::Next() {
    // Weights of the moments (in the order of KillAfter): most kills fall
    // where a spin or its report is half done, some while the game boots or
    // opens its main screen, a few never (whole visits).
    static constexpr std::array<int, 7> kWeights{8, 6, 30, 26, 24, 2, 4};
    // The upper end must equal the sum of the weights, 100, or the loop could run past the array.
    // A pick of 50 loses 8, then 6, then 30, and the 6 left fits within 26: index 3, SpinRecorded.
    int pick = Between(1, 100);
    int at = 0;
    while (pick > kWeights[static_cast<std::size_t>(at)]) {
        pick -= kWeights[static_cast<std::size_t>(at)];
        ++at;
    }
    ProcessPlan plan;
    // The index is the enum's value, so a moment added to or moved in KillAfter needs its weight
    // at the same place.
    plan.killAfter = static_cast<KillAfter>(at);
    switch (plan.killAfter) {
        case KillAfter::Start:
            plan.delayMs = Between(50, 600);
            plan.fault = FaultBesideAKill();
            break;
        case KillAfter::LoggedIn:
            plan.delayMs = Between(0, 300);
            plan.fault = FaultBesideAKill();
            break;
        case KillAfter::SpinShown:
            plan.occurrence = Between(1, 4);
            plan.delayMs = Between(0, 25);
            plan.fault = FaultBesideAKill();
            break;
        case KillAfter::SpinRecorded:
            if (Between(1, 8) == 1) {
                // In the third visit, which plays on what the late answer left.
                plan.fault = AnswerFault::Late;
                plan.occurrence = Between(13, 15);
            } else {
                plan.fault = FaultBesideAKill();
                plan.occurrence = Between(1, 5);
            }
            plan.delayMs = Between(0, 700);
            break;
        case KillAfter::SyncSent: {
            int fault = Between(1, 10);
            // Four in ten are held back, three lose every answer, three lose half. A held-back
            // answer allows a delay of at most 4000 - 3000 = 1000 ms, which leaves 3 seconds
            // before it would be sent.
            plan.fault = fault <= 4   ? AnswerFault::HoldBack
                         : fault <= 7 ? AnswerFault::DropAll
                                      : AnswerFault::DropHalf;
            // A held-back answer must never reach a live game: the kill comes first.
            plan.delayMs =
                plan.fault == AnswerFault::HoldBack ? Between(0, kHoldBackMs - 3000) : Between(0, 300);
            break;
        }
        case KillAfter::WheelSpin:
            // The occurrence stays 1 and the fault None, the defaults of ProcessPlan.
            plan.delayMs = Between(0, 1000);
            break;
        case KillAfter::Never:
            plan.fault = Between(1, 2) == 1 ? AnswerFault::Late : AnswerFault::None;
            break;
    }
    return plan;
}

}  // namespace clientkill
