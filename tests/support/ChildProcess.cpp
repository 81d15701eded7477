/*
 * Runs a program as a child of the test with one output stream in a pipe, and ends it again.
 * StartChild gives back the pid and the read end; KillChild takes the caller's pid variable by
 * reference and marks it as done.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

StartedChild StartChild(const std::vector<std::string>& args, PipedStream piped) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("cannot make a pipe");
    // execv wants writable, null-terminated strings. Building them before the fork leaves the
    // child nothing to allocate between fork and exec.
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (auto& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (piped == PipedStream::Stdout) {
            ::dup2(out[1], STDOUT_FILENO);
        } else {
            int devNull = ::open("/dev/null", O_WRONLY);
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(out[1], STDERR_FILENO);
            ::close(devNull);
        }
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + args.at(0));
    }
    // A failed execv does not throw here: the child exits with 127 and the reader sees the pipe
    // end.
    return {pid, out[0]};
}

void KillChild(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A second call now stops at the guard instead of signalling a pid the system may have reused.
    pid = -1;
}

}  // namespace testsupport
