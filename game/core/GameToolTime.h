#pragma once

#include <cstdint>

namespace game::GameTool {

// Whole seconds from 1970-01-01 00:00:00 to the device's local wall-clock time,
// both read as if they were in the same zone (no zone correction), rounded to
// the nearest second. Read from the live engine's wall clock, so a test can pose
// any moment; without an engine the machine's own clock is used.
std::int64_t GetTimestamp();

// The local timestamp of 00:00:00 of the calendar day that contains t.
std::int64_t GetDayStartStamp(std::int64_t t);

}  // namespace game::GameTool
