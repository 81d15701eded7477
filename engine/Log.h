#pragma once

// The engine's log is the process's diagnostic log (base/Log.h): silent until
// enabled; game and engine code write engine::Log.
#include "base/Log.h"

namespace engine {

using Log = base::Log;
using LogLevel = base::LogLevel;

}  // namespace engine
