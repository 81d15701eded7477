#pragma once

#include <cstdint>

// What the process may use of the machine: open files (which bound how many
// connections it can hold) and cores (which set the default thread counts).
namespace gameserver::ProcessLimits {

struct OpenFiles {
    std::uint64_t soft = 0;  // in force
    std::uint64_t hard = 0;  // as far as the soft limit may go
};

// Raises the soft open-file limit to the hard one (or as far as the system
// allows) and gives the limits then in force.
OpenFiles RaiseOpenFiles();

// The cores this process may run on: fewer than the machine's when it is
// pinned with taskset or limited by a container.
unsigned UsableCores();

}  // namespace gameserver::ProcessLimits
