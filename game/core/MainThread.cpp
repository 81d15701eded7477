/*
 * Hands work from any thread to the main thread. PostTask appends to the live instance's queue and
 * Update takes one task from the front per call, so tasks run in posting order. Posts are accepted
 * only between Awake and OnDestroy, and one mutex guards both the instance pointer and the queue.
 */
#include "game/core/MainThread.h"

#include <optional>
#include <utility>

#include "game/core/Debuger.h"

namespace game {

std::mutex& MainThread::QueueLock() {
    static std::mutex lock;
    return lock;
}

void MainThread::PostTask(std::any arg, std::function<void(const std::any&)> handler) {
    std::lock_guard guard(QueueLock());
    if (!instance_) {
        Debuger::LogError(">>>>>PostTask failed because instance_ is null");
        return;
    }
    instance_->tasksQueue.push_back(Task{std::move(handler), std::move(arg)});
}

void MainThread::Awake() {
    std::lock_guard guard(QueueLock());
    instance_ = this;
}

void MainThread::OnDestroy() {
    std::lock_guard guard(QueueLock());
    // A newer instance may have replaced this one in its Awake; clearing the pointer regardless
    // would cut that one off from posts.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void MainThread::Update() {
    std::optional<Task> task;
    {
        std::lock_guard guard(QueueLock());
        if (tasksQueue.empty()) {
            return;
        }
        task = std::move(tasksQueue.front());
        tasksQueue.pop_front();
    }
    // Run outside the lock: a handler that posts again must not deadlock, and
    // other threads keep posting meanwhile.
    if (task->handler) {
        task->handler(task->arg);
    }
}

}  // namespace game
