#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

GameProcess::GameProcess(const Options& options) : copy_(options.logFile, std::ios::app) {
    int log[2];
    if (::pipe(log) != 0)
        throw std::runtime_error("cannot make a pipe for the game's log");
    std::vector<std::string> args = CommandLine(options);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        int devNull = ::open("/dev/null", O_WRONLY);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(log[1], STDERR_FILENO);
        ::close(devNull);
        ::close(log[0]);
        ::close(log[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(log[1]);
    if (pid_ < 0) {
        ::close(log[0]);
        throw std::runtime_error("cannot start " + options.binary.string());
    }
    logPipe_ = log[0];
}

GameProcess::~GameProcess() {
    Kill();
    if (logPipe_ >= 0)
        ::close(logPipe_);
}

bool GameProcess::ReadMore(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd ready{logPipe_, POLLIN, 0};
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
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

int GameProcess::Wait() {
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exitCode_ = ExitCodeOf(status);
        pid_ = -1;
    }
    return exitCode_;
}

}  // namespace clientkill
