#pragma once

namespace game {

// Points what a slot visit asks of the top bar, the function buttons and the
// main screen (SlotsVisitHooks) at those panels.
void InstallVisitScreenHooks();

}  // namespace game
