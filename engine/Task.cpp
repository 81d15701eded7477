/*
 * Runs coroutines cooperatively: Start resumes a task up to its first suspension, and Tick
 * advances the clocks and resumes the tasks whose wait is over. An awaitable describes its wait in
 * the promise, Ready tests it, and Resume clears it before going on. Cancellation travels through
 * the state shared with the handles, whose onCancel hook passes it to a child task or an HTTP
 * request.
 */
#include "engine/Task.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

TaskScheduler* g_current = nullptr;

// Sums of frame lengths drift in the last bits (30 frames of 1/60 s fall just
// short of 0.5 s); a wait that is due within this margin counts as due.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

// The exception goes no further than the log. A child that fails still ends as done, so the task
// awaiting it is resumed.
void Task::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string(">>>>>task stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error(">>>>>task stopped by an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) {
        handle_.destroy();
    }
}

void Task::await_suspend(std::coroutine_handle<promise_type> awaiting) {
    TaskScheduler* scheduler = awaiting.promise().scheduler;
    // Both states are fetched before Start, which takes the handle out of this Task and may finish
    // the child and destroy its frame at once.
    auto childState = handle_.promise().state;
    auto parentState = awaiting.promise().state;
    // Cancelling the awaiting task cancels the child as well.
    parentState->onCancel = [childState] {
        childState->cancelled = true;
        if (childState->onCancel) {
            childState->onCancel();
        }
    };
    scheduler->Start(std::move(*this));
    awaiting.promise().wait.kind = TaskWait::Kind::Predicate;
    // The child stands behind its parent in running_, so a tick tests the parent first and the
    // child's end is noticed on the next tick.
    awaiting.promise().wait.predicate = [childState] { return childState->done; };
}

void TaskHandle::Cancel() const {
    if (!state_ || state_->done || state_->cancelled) {
        return;
    }
    // Only marks the task; its frame is destroyed later by Tick, because the caller may be the
    // very task being cancelled.
    state_->cancelled = true;
    if (state_->onCancel) {
        auto onCancel = std::move(state_->onCancel);
        onCancel();
    }
}

TaskScheduler::~TaskScheduler() {
    for (auto& task : running_) {
        // Marked done so that a handle outliving the scheduler finds an ended task and its Cancel
        // returns early.
        task.handle.promise().state->done = true;
        task.handle.destroy();
    }
}

TaskScheduler* TaskScheduler::Current() { return g_current; }

TaskHandle TaskScheduler::Start(Task task, Handle<GameObject> owner) {
    Task::Handle handle = task.Release();
    if (!handle) {
        return {};
    }
    handle.promise().scheduler = this;
    auto state = handle.promise().state;
    // The last field tells a task that was given no owner from one whose owner has died; only the
    // latter is ended by Tick.
    running_.push_back(Running{handle, owner, !owner.IsEmpty()});
    // Run at once up to the first suspension. Copy: Resume may add tasks.
    Running first = running_.back();
    Resume(first);
    if (handle.done()) {
        Finish(first);
        // The entry is looked up by handle because tasks started during Resume may have followed
        // it or made the vector reallocate.
        running_.erase(std::remove_if(running_.begin(), running_.end(),
                                      [&](const Running& r) { return r.handle == handle; }),
                       running_.end());
    }
    return TaskHandle(state);
}

bool TaskScheduler::Ready(Running& task) {
    TaskWait& wait = task.handle.promise().wait;
    switch (wait.kind) {
        case TaskWait::Kind::None:
            return true;
        case TaskWait::Kind::Frames:
            return frame_ >= wait.untilFrame;
        case TaskWait::Kind::GameUntil:
            return gameNow_ >= wait.until - kTimeEpsilon;
        case TaskWait::Kind::RealUntil:
            return realNow_ >= wait.until - kTimeEpsilon;
        case TaskWait::Kind::Predicate:
            return !wait.predicate || wait.predicate();
    }
    return true;
}

void TaskScheduler::Resume(Running& task) {
    // Resumes nest when a running task starts another, so the outer scheduler is put back
    // afterwards.
    TaskScheduler* previous = g_current;
    g_current = this;
    // Must come before resume(): the coroutine writes its next wait while it runs, and clearing
    // afterwards would erase it.
    task.handle.promise().wait = TaskWait{};
    task.handle.resume();
    g_current = previous;
}

void TaskScheduler::Finish(Running& task) {
    auto state = task.handle.promise().state;
    state->done = true;
    // Releases what the hook captured and leaves a parent's later cancel nothing to call in a
    // finished child.
    state->onCancel = nullptr;
    task.handle.destroy();
    task.handle = {};
}

void TaskScheduler::Tick(double gameDt, double realDt) {
    if (!countedByEngine_) {
        ++frame_;
    }
    gameNow_ += std::max(0.0, gameDt);
    realNow_ += std::max(0.0, realDt);
    // Tasks started during this tick wait for the next one.
    std::size_t count = running_.size();
    for (std::size_t i = 0; i < count && i < running_.size(); ++i) {
        // A copy, since Resume may add tasks and reallocate running_; the stored entry is reached
        // by index again.
        Running task = running_[i];
        auto state = task.handle.promise().state;
        bool ownerGone = task.hasOwner && !task.owner;
        if (state->cancelled || ownerGone) {
            // The death of an owner is turned into a cancel, so children and requests stop too.
            // For a task already cancelled, the hook was run at that time.
            if (!state->cancelled && state->onCancel) {
                state->cancelled = true;
                auto onCancel = std::move(state->onCancel);
                onCancel();
            }
            Finish(running_[i]);
            continue;
        }
        if (!Ready(running_[i])) {
            continue;
        }
        Resume(task);
        if (task.handle.done() || state->cancelled) {
            Finish(running_[i]);
        }
    }
    // Finish only empties the handle, and entries are removed here so that the indices of the loop
    // stay valid.
    running_.erase(std::remove_if(running_.begin(), running_.end(), [](const Running& r) { return !r.handle; }),
                   running_.end());
}

// ---- awaitables ----

void WaitSeconds::await_suspend(Task::Handle handle) const {
    TaskScheduler* scheduler = handle.promise().scheduler;
    TaskWait& wait = handle.promise().wait;
    wait.kind = kind == TimeKind::Game ? TaskWait::Kind::GameUntil : TaskWait::Kind::RealUntil;
    // A fixed deadline on the chosen clock: 0.5 seconds asked for at 2.0 is due at 2.5.
    wait.until = scheduler->Now(kind) + seconds;
}

void NextFrame::await_suspend(Task::Handle handle) const {
    TaskWait& wait = handle.promise().wait;
    wait.kind = TaskWait::Kind::Frames;
    // At frame 10, a count of 3 waits until frame 13, while 0 or less counts as 1 and waits until
    // frame 11.
    wait.untilFrame = handle.promise().scheduler->Frame() + (frames < 1 ? 1 : frames);
}

void WaitUntil::await_suspend(Task::Handle handle) const {
    TaskWait& wait = handle.promise().wait;
    wait.kind = TaskWait::Kind::Predicate;
    wait.predicate = predicate;
}

void AwaitHttp::await_suspend(Task::Handle handle) {
    Http& http = http_ ? *http_ : Http::Shared();
    // Shared with the callback, so a response that comes after the coroutine frame is gone still
    // has somewhere to be written.
    auto result = result_;
    HttpRequestId id = http.Send(std::move(request_), [result](const HttpResponse& response) { *result = response; });
    handle.promise().state->onCancel = [&http, id] { http.Abort(id); };
    TaskWait& wait = handle.promise().wait;
    wait.kind = TaskWait::Kind::Predicate;
    wait.predicate = [result] { return result->has_value(); };
}

HttpResponse AwaitHttp::await_resume() {
    HttpResponse response = result_->value_or(HttpResponse{});
    return response;
}

}  // namespace engine
