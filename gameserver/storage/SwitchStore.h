#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace gameserver {

// What the operator switched for every server process sharing one database:
// maintenance, the clock offset and the injected faults (as the JSON text the
// fault injector reads and writes; the storage does not look inside it).
struct SwitchValues {
    bool maintenance = false;
    std::int64_t timeOffsetSeconds = 0;
    std::string faults = "[]";
};

// Where the switches are kept: one row in the database, so a change made
// through one process is what every other process reads next. Read and Change
// may be called from any thread; they throw on a storage fault.
class SwitchStore {
public:
    virtual ~SwitchStore() = default;

    virtual SwitchValues Read() = 0;
    // Reads, edits and writes the switches in one transaction, so two
    // operators changing different switches at once both keep their change.
    // Gives what was written.
    virtual SwitchValues Change(const std::function<void(SwitchValues&)>& edit) = 0;
};

}  // namespace gameserver
