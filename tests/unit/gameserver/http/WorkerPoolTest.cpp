// The handlers' threads run every job they are given, on as many threads as
// there are jobs waiting, and finish what is queued when joined.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "gameserver/http/WorkerPool.h"

namespace gameserver::test {
namespace {

TEST(WorkerPool, RunsEveryPostedJobBeforeJoinReturns) {
    std::atomic<int> ran{0};
    WorkerPool pool(3);
    for (int i = 0; i < 1000; ++i)
        pool.Post([&ran] { ++ran; });
    pool.Join();
    EXPECT_EQ(ran.load(), 1000);
}

TEST(WorkerPool, BlockedJobsDoNotHoldBackTheOthers) {
    // Two jobs wait for each other: they finish only when both run at once.
    std::mutex mutex;
    std::condition_variable changed;
    int arrived = 0;
    auto meet = [&] {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [&] { return arrived >= 2; });
    };
    WorkerPool pool(2);
    pool.Post(meet);
    pool.Post(meet);
    pool.Join();
    EXPECT_EQ(arrived, 2);
}

TEST(WorkerPool, APostAfterJoinIsDropped) {
    std::atomic<int> ran{0};
    WorkerPool pool(1);
    pool.Join();
    pool.Post([&ran] { ++ran; });
    pool.Join();
    EXPECT_EQ(ran.load(), 0);
}

}  // namespace
}  // namespace gameserver::test
