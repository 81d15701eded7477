#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace clientkill {

using Clock = std::chrono::steady_clock;

// The game as a process of its own, headless against a game server, playing a
// script with the diagnostic log on. Its log (stderr) is read line by line as
// it comes, through a pipe, and copied into a file; a line the process wrote
// before it was killed is still read. Killed with SIGKILL when the object
// goes, and with the test process if that dies first.
class GameProcess {
public:
    struct Options {
        std::filesystem::path binary;
        std::string serverUrl;
        std::filesystem::path dataDir;
        std::filesystem::path script;
        std::filesystem::path logFile;
        int frameRate = 60;
    };

    explicit GameProcess(const Options& options);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // The next whole line of the log, waiting for it until `deadline`. Nothing
    // at the deadline, or once the log has ended (the process is gone and
    // everything it wrote is read); a last line the end cut short is dropped.
    std::optional<std::string> NextLine(Clock::time_point deadline);
    bool LogEnded() const { return ended_; }

    // SIGKILL, at whatever point the game is, then waits for it to be gone.
    void Kill();
    // Waits for the process to end by itself; its exit code (-1 when a signal ended it).
    int Wait();

private:
    bool ReadMore(Clock::time_point deadline);

    pid_t pid_ = -1;
    int logPipe_ = -1;
    std::string pending_;
    bool ended_ = false;
    int exitCode_ = -1;
    std::ofstream copy_;
};

}  // namespace clientkill
