#include "gameserver/http/WorkerPool.h"

#include <chrono>

namespace gameserver {
namespace {

// How long a worker without a job keeps looking for one before it sleeps,
// and how many look at once (more would only burn cores).
constexpr std::chrono::microseconds kLookFor{50};
constexpr int kMostLooking = 2;

}  // namespace

WorkerPool::WorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    Join();
}

void WorkerPool::Post(std::function<void()> job) {
    bool wakeOne = false;
    {
        std::lock_guard lock(mutex_);
        if (joining_)
            return;
        jobs_.push_back(std::move(job));
        ++queued_;
        wakeOne = sleeping_ > 0 && looking_.load() == 0;
    }
    if (wakeOne)
        wake_.notify_one();
}

void WorkerPool::Join() {
    {
        std::lock_guard lock(mutex_);
        joining_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) {
        if (thread.joinable())
            thread.join();
    }
    threads_.clear();
}

bool WorkerPool::TakeJob(std::function<void()>& job) {
    std::lock_guard lock(mutex_);
    if (jobs_.empty())
        return false;
    job = std::move(jobs_.front());
    jobs_.pop_front();
    --queued_;
    return true;
}

void WorkerPool::LookForAMoment() {
    if (looking_.fetch_add(1) >= kMostLooking) {
        --looking_;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kLookFor;
    while (queued_.load() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    --looking_;
}

void WorkerPool::Work() {
    std::function<void()> job;
    for (;;) {
        if (TakeJob(job)) {
            job();
            job = nullptr;
            continue;
        }
        LookForAMoment();
        // A job posted while this worker was still counted as looking woke
        // nobody, so it is looked for once more before sleeping.
        if (queued_.load() > 0)
            continue;
        std::unique_lock lock(mutex_);
        if (joining_ && jobs_.empty())
            return;
        if (!jobs_.empty())
            continue;
        ++sleeping_;
        wake_.wait(lock, [this] { return joining_ || !jobs_.empty(); });
        --sleeping_;
    }
}

}  // namespace gameserver
