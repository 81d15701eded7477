#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "gameserver/storage/SwitchStore.h"

namespace gameserver {

// The operator's switches as this process sees them. They live in the
// storage (SwitchStore), so every process follows a change made through any
// of them. A read is kept for `maxAge` at most: the many questions of one
// request cost one read, and a change made on another process is seen by the
// requests that start after that short age. A change made through this
// object is seen here at once.
class OperatorSwitches {
public:
    using Steady = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::microseconds kDefaultMaxAge{1000};

    // `steady` is the clock the age is measured on; empty = the steady clock.
    explicit OperatorSwitches(std::shared_ptr<SwitchStore> store,
                              std::chrono::microseconds maxAge = kDefaultMaxAge, Steady steady = {});

    SwitchValues Current();
    SwitchValues Change(const std::function<void(SwitchValues&)>& edit);

    bool Maintenance() { return Current().maintenance; }
    std::int64_t TimeOffset() { return Current().timeOffsetSeconds; }

private:
    std::chrono::steady_clock::time_point SteadyNow() const;

    std::shared_ptr<SwitchStore> store_;
    const std::chrono::microseconds maxAge_;
    const Steady steady_;
    std::mutex mutex_;
    SwitchValues cached_;
    std::chrono::steady_clock::time_point readAt_{};
    bool haveRead_ = false;
};

}  // namespace gameserver
