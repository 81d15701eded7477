#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace gameserver {

// The threads that run the handlers. A worker that runs out of jobs keeps
// looking for a moment before it sleeps, and a new job wakes a sleeper only
// when no worker is looking: under load a job is taken at once instead of
// waiting for a thread to wake (which costs more than the job itself on a
// busy or virtual machine), and an idle pool sleeps.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);
    // Runs every job already posted, then ends the threads; later posts are dropped.
    void Join();

private:
    void Work();
    bool TakeJob(std::function<void()>& job);
    void LookForAMoment();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<std::size_t> queued_{0};
    std::atomic<int> looking_{0};
    int sleeping_ = 0;
    bool joining_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace gameserver
