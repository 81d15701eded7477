#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Http.h"
#include "engine/Timers.h"

namespace engine {

class TaskScheduler;

// What a suspended task waits for. The scheduler checks it each frame.
struct TaskWait {
    enum class Kind { None, Frames, GameUntil, RealUntil, Predicate };
    Kind kind = Kind::None;
    std::int64_t untilFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
};

// Shared between a running task and the handles to it.
struct TaskState {
    bool done = false;
    bool cancelled = false;
    std::function<void()> onCancel;  // e.g. aborts the HTTP request the task waits for
};

// A resumable task written as a C++20 coroutine returning Task:
//
//   engine::Task LoadThings() {
//       co_await engine::WaitSeconds(0.5);
//       engine::HttpResponse r = co_await engine::AwaitHttp(request);
//       co_await engine::NextFrame();
//   }
//
// Start it with TaskScheduler::Start; it runs at once up to its first suspension.
class Task {
public:
    struct promise_type {
        TaskScheduler* scheduler = nullptr;
        TaskWait wait;
        std::shared_ptr<TaskState> state = std::make_shared<TaskState>();

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept;
    ~Task();

    // Awaiting a task from another task starts it and waits until it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(std::coroutine_handle<promise_type> awaiting);
    void await_resume() const noexcept {}

private:
    friend class TaskScheduler;
    Handle Release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

// Controls a started task; cancelling stops it at its next suspension.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<TaskState> state) : state_(std::move(state)) {}
    void Cancel() const;
    bool IsDone() const { return !state_ || state_->done; }
    bool IsRunning() const { return state_ && !state_->done; }

private:
    std::shared_ptr<TaskState> state_;
};

// Runs started tasks; the main loop ticks it once per frame after the timers.
class TaskScheduler {
public:
    ~TaskScheduler();
    // Starts the task (running it to its first suspension). A task with an owner stops when the owner dies.
    TaskHandle Start(Task task, Handle<GameObject> owner = {});
    void Tick(double gameDt, double realDt);
    std::size_t Count() const { return running_.size(); }
    double Now(TimeKind kind) const { return kind == TimeKind::Game ? gameNow_ : realNow_; }
    // The frame being run. The engine sets it at the start of every frame; a
    // scheduler used on its own counts each Tick as a frame. A task suspended
    // for n frames during frame F resumes in the tick of frame F + n.
    std::int64_t Frame() const { return frame_; }
    void BeginFrame(std::int64_t frame) {
        frame_ = frame;
        countedByEngine_ = true;
    }

    // The scheduler of the task being resumed right now (used by the awaitables).
    static TaskScheduler* Current();

private:
    struct Running {
        Task::Handle handle;
        Handle<GameObject> owner;
        bool hasOwner = false;
    };
    bool Ready(Running& task);
    void Resume(Running& task);
    void Finish(Running& task);

    std::vector<Running> running_;
    double gameNow_ = 0;
    double realNow_ = 0;
    std::int64_t frame_ = 0;
    bool countedByEngine_ = false;
};

// ---- awaitables ----

struct WaitSeconds {
    double seconds;
    TimeKind kind = TimeKind::Game;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds WaitRealSeconds(double seconds) { return WaitSeconds{seconds, TimeKind::Real}; }

struct NextFrame {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Task::Handle handle) const;
    void await_resume() const noexcept {}
};

// Sends the request on the given Http (the shared one by default) and resumes
// with its response. Cancelling the task aborts the request.
class AwaitHttp {
public:
    explicit AwaitHttp(HttpRequest request, Http* http = nullptr)
        : request_(std::move(request)), http_(http), result_(std::make_shared<std::optional<HttpResponse>>()) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle);
    HttpResponse await_resume();

private:
    HttpRequest request_;
    Http* http_;
    std::shared_ptr<std::optional<HttpResponse>> result_;
};

}  // namespace engine
