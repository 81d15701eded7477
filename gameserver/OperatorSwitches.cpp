/*
 * Caches the operator's switches so that Current reads the store again only once the cached values
 * reach maxAge. Change writes through the store and caches the result at once; the mutex guards
 * the cached values, not the store calls.
 */
#include "gameserver/OperatorSwitches.h"

namespace gameserver {

OperatorSwitches::OperatorSwitches(std::shared_ptr<SwitchStore> store, std::chrono::microseconds maxAge,
                                   Steady steady)
    : store_(std::move(store)), maxAge_(maxAge), steady_(std::move(steady)) {}

std::chrono::steady_clock::time_point OperatorSwitches::SteadyNow() const {
    return steady_ ? steady_() : std::chrono::steady_clock::now();
}

SwitchValues OperatorSwitches::Current() {
    auto now = SteadyNow();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (haveRead_ && now - readAt_ < maxAge_)
            return cached_;
    }
    // Read outside the lock: a slow read holds up no other thread's cached answer.
    SwitchValues fresh = store_->Read();
    std::lock_guard<std::mutex> lock(mutex_);
    // now was taken before the read. If that was at 5 and a Change stamped 7 meanwhile, these
    // older values are not cached.
    if (!haveRead_ || now >= readAt_) {
        cached_ = fresh;
        readAt_ = now;
        haveRead_ = true;
    }
    return fresh;
}

SwitchValues OperatorSwitches::Change(const std::function<void(SwitchValues&)>& edit) {
    SwitchValues written = store_->Change(edit);
    std::lock_guard<std::mutex> lock(mutex_);
    cached_ = written;
    readAt_ = SteadyNow();
    haveRead_ = true;
    return written;
}

}  // namespace gameserver
