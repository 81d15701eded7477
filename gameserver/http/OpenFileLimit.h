#pragma once

#include <cstdint>

namespace gameserver {

// The process's limit of open files, which bounds how many connections it
// can hold.
struct OpenFileLimit {
    std::uint64_t soft = 0;  // in force
    std::uint64_t hard = 0;  // as far as the soft limit may go

    // Raises the soft limit to the hard one (or as far as the system allows)
    // and gives the limits then in force.
    static OpenFileLimit Raise();
};

}  // namespace gameserver
