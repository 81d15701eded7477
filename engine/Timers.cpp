/*
 * Keeps delayed calls in one unsorted list and runs the due ones from Tick. After, Every and
 * AfterFrames each fill an Entry and hand it to Add, which numbers and stores it. Tick moves the
 * clocks, then scans the whole list again after each action until nothing is due. Cancelling only
 * marks an entry; marked entries are erased once the firing loop has ended.
 */
#include "engine/Timers.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Sums of frame lengths drift in the last bits; due within this margin is due.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

TimerId Timers::Add(Entry entry) {
    entry.id = nextId_++;
    // Records that an owner was given, so that OwnerGone can tell a timer without an owner from
    // one whose owner has died.
    entry.hasOwner = !entry.owner.IsEmpty();
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

TimerId Timers::After(double seconds, std::function<void()> action, TimeKind kind, Handle<GameObject> owner) {
    Entry entry;
    entry.kind = kind;
    entry.due = Now(kind) + std::max(0.0, seconds);
    entry.owner = owner;
    entry.action = std::move(action);
    return Add(std::move(entry));
}

TimerId Timers::Every(double interval, std::function<void()> action, TimeKind kind, Handle<GameObject> owner,
                      bool firstAtOnce) {
    Entry entry;
    entry.kind = kind;
    // The interval must stay above 0: Tick takes 0 for a one-shot, and due would not move forward.
    entry.interval = std::max(interval, 1e-6);
    entry.due = firstAtOnce ? Now(kind) : Now(kind) + entry.interval;
    entry.owner = owner;
    entry.action = std::move(action);
    return Add(std::move(entry));
}

TimerId Timers::AfterFrames(int frames, std::function<void()> action, Handle<GameObject> owner) {
    Entry entry;
    entry.kind = TimeKind::Real;
    // Between ticks, 0 and 1 both mean the next Tick; from inside an action, 0 still fires in the
    // running Tick.
    entry.framesLeft = std::max(frames, 0);
    entry.owner = owner;
    entry.action = std::move(action);
    return Add(std::move(entry));
}

bool Timers::Cancel(TimerId id) {
    for (auto& entry : entries_) {
        // Tick marks a one-shot before running its action, so cancelling it from that action
        // returns false.
        if (entry.id == id && !entry.cancelled) {
            entry.cancelled = true;
            return true;
        }
    }
    return false;
}

bool Timers::IsActive(TimerId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.id == id && !e.cancelled && !OwnerGone(e);
    });
}

std::size_t Timers::Count() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return !e.cancelled && !OwnerGone(e); });
}

bool Timers::OwnerGone(const Entry& entry) const { return entry.hasOwner && !entry.owner; }

void Timers::Tick(double gameDt, double realDt) {
    gameNow_ += std::max(0.0, gameDt);
    realNow_ += std::max(0.0, realDt);

    // Frame-counted timers step once per tick.
    for (auto& entry : entries_) {
        if (entry.framesLeft > 0) {
            --entry.framesLeft;
        }
    }

    // Fire due entries one at a time, earliest first; an action may add or cancel timers.
    for (;;) {
        Entry* next = nullptr;
        double nextLateness = -std::numeric_limits<double>::infinity();
        for (auto& entry : entries_) {
            if (entry.cancelled || OwnerGone(entry)) {
                entry.cancelled = true;
                continue;
            }
            bool due = entry.framesLeft >= 0 ? entry.framesLeft == 0 : entry.due <= Now(entry.kind) + kTimeEpsilon;
            if (!due) {
                continue;
            }
            // Frame timers count as due at the start of the tick; clock timers by how late they are.
            double lateness = entry.framesLeft >= 0 ? std::numeric_limits<double>::max()
                                                    : Now(entry.kind) - entry.due;
            // Comparing lateness, not due times, gives timers on different clocks one common
            // order. On a tie the strict comparison keeps the entry added first.
            if (!next || lateness > nextLateness) {
                next = &entry;
                nextLateness = lateness;
            }
        }
        if (!next) {
            break;
        }
        // Copied because the action may add timers; if entries_ then reallocates, next and the
        // function it holds are gone.
        std::function<void()> action = next->action;
        if (next->interval > 0 && next->framesLeft < 0) {
            // Stepping from due, not from the current time, keeps the rhythm. With interval 0.1
            // and a first tick of 0.35 it fires for 0.1, 0.2 and 0.3, and is left due at 0.4.
            next->due += next->interval;
        } else {
            next->cancelled = true;
        }
        action();
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                   entries_.end());
}

}  // namespace engine
