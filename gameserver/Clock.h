#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace gameserver {

// Server time in whole Unix seconds: a base clock (the system clock unless a
// test injects one) plus the operator's offset.
class ServerClock {
public:
    using Source = std::function<std::int64_t()>;

    explicit ServerClock(Source source = {}, std::int64_t offsetSeconds = 0);

    std::int64_t Now() const;
    std::int64_t Offset() const { return offset_.load(); }
    void SetOffset(std::int64_t seconds) { offset_.store(seconds); }

    static std::int64_t SystemNow();

private:
    Source source_;
    std::atomic<std::int64_t> offset_;
};

}  // namespace gameserver
