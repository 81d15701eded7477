#pragma once

#include <cstdint>
#include <functional>

namespace gameserver {

// Server time in whole Unix seconds: a base clock (the system clock unless a
// test injects one) plus the operator's offset, which is asked for on every
// reading (it lives with the operator's other switches).
class ServerClock {
public:
    using Source = std::function<std::int64_t()>;

    // An empty `offset` is no offset.
    explicit ServerClock(Source source = {}, Source offset = {});

    std::int64_t Now() const;
    std::int64_t Offset() const { return offset_ ? offset_() : 0; }

    static std::int64_t SystemNow();

private:
    Source source_;
    Source offset_;
};

}  // namespace gameserver
