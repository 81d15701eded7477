#pragma once

namespace testsupport {

// Empties every hook the server client calls (the shell's ServerHooks and each
// feature's hooks), so one test's reactions never reach the next.
void ResetServerClientHooks();

}  // namespace testsupport
