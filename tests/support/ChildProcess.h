#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testsupport {

// Which stream of a child goes into the pipe the test reads.
enum class PipedStream {
    Stdout,  // its stderr stays the test's
    Stderr,  // its stdout goes to /dev/null
};

struct StartedChild {
    pid_t pid = -1;
    int readEnd = -1;  // the test's end of the pipe; the caller closes it
};

// Starts args[0] with `args` as a child of the test, one of its streams in a
// pipe. The child is killed with SIGKILL when the test process dies, so a test
// that dies without its destructors takes it along. Throws std::runtime_error
// when it cannot start.
StartedChild StartChild(const std::vector<std::string>& args, PipedStream piped);

// SIGKILL, at whatever point the child is, then waits for it to be gone; the
// pid reads -1 afterwards. Nothing for a pid of -1.
void KillChild(pid_t& pid);

}  // namespace testsupport
