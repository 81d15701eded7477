/*
 * Forwards each call to the engine log, so game and engine lines share a single on/off switch.
 */
#include "game/core/Debuger.h"

#include "engine/Log.h"

namespace game {

bool Debuger::EnableLog() { return engine::Log::Enabled(); }
void Debuger::SetEnableLog(bool enabled) { engine::Log::SetEnabled(enabled); }
void Debuger::Log(std::string_view line) { engine::Log::Info(line); }
void Debuger::LogError(std::string_view line) { engine::Log::Error(line); }

}  // namespace game
