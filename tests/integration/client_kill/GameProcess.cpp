/*
 * Starts the game as a child process and turns what it writes to stderr into whole lines. NextLine
 * hands out lines from pending_ and calls ReadMore to refill it when no newline is there. ReadMore
 * sets ended_ at the end of the pipe, after which NextLine still gives out the complete lines
 * already buffered. The destructor kills the child first and then closes the read end.
 */
#include "GameProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "support/ChildProcess.h"

namespace clientkill {
namespace {

std::vector<std::string> CommandLine(const GameProcess::Options& options) {
    return {options.binary.string(),
            "--headless",
            "--log",
            "--server",
            options.serverUrl,
            "--data-dir",
            options.dataDir.string(),
            "--frame-rate",
            std::to_string(options.frameRate),
            "--window",
            "180x320",
            "--script",
            options.script.string(),
            "--screenshot",
            (options.dataDir.parent_path() / "screenshots").string()};
}

int ExitCodeOf(int status) {
    // WEXITSTATUS means something only after a normal exit; -1 cannot be mistaken for a real exit
    // code, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

GameProcess::GameProcess(const Options& options) : copy_(options.logFile, std::ios::app) {
    testsupport::StartedChild child =
        testsupport::StartChild(CommandLine(options), testsupport::PipedStream::Stderr);
    pid_ = child.pid;
    logPipe_ = child.readEnd;
}

GameProcess::~GameProcess() {
    Kill();
    if (logPipe_ >= 0)
        ::close(logPipe_);
}

bool GameProcess::ReadMore(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd ready{logPipe_, POLLIN, 0};
    // A negative timeout would make poll wait without limit, so a deadline already past becomes 0:
    // take what is there and return.
    if (::poll(&ready, 1, static_cast<int>(std::max<long long>(0, left))) <= 0)
        return false;
    char buffer[65536];
    ssize_t got = ::read(logPipe_, buffer, sizeof buffer);
    if (got <= 0) {
        ended_ = true;  // every writer is gone: the process ended or was killed
        return false;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

std::optional<std::string> GameProcess::NextLine(Clock::time_point deadline) {
    while (true) {
        // The buffer is searched before the end and the deadline are checked, so one read that
        // brought several lines serves several calls.
        auto newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            copy_ << line << '\n';
            return line;
        }
        if (ended_ || Clock::now() >= deadline)
            return std::nullopt;
        ReadMore(deadline);
    }
}

void GameProcess::Kill() {
    testsupport::KillChild(pid_);
}

int GameProcess::Wait() {
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exitCode_ = ExitCodeOf(status);
        // A child can be waited for only once; clearing the pid makes a second call return the
        // stored code.
        pid_ = -1;
    }
    return exitCode_;
}

}  // namespace clientkill
