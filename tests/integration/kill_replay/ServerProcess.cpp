/*
 * Runs the server binary as a child process and learns its port from the first line it prints. The
 * constructor spawns it with stdout on a pipe, blocks until that line or the end of the output,
 * and throws if no port can be read. Kill ends and reaps the child, and the destructor relies on
 * it too.
 */
#include "ServerProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace integration {
namespace {

// The first line the server writes on stdout; empty when it ends first.
std::string FirstLine(int fd) {
    std::string line;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    return line;
}

int PortOf(const std::string& line) {
    const std::string host = "http://127.0.0.1:";
    auto at = line.find(host);
    if (at == std::string::npos)
        return 0;
    return std::atoi(line.c_str() + at + host.size());
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dataDir) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string data = dataDir.string();
    std::vector<std::string> args = {REELHOUSE_SERVER_BINARY, "--listen", "127.0.0.1:0", "--data-dir", data,
                                     "--log-level",           "warning"};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    int spawned = posix_spawn(&pid_, REELHOUSE_SERVER_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + std::string(REELHOUSE_SERVER_BINARY));
    }
    // The parent's write end is closed by now, so a child that exits early ends this read instead
    // of blocking it.
    std::string line = FirstLine(out[0]);
    ::close(out[0]);
    port_ = PortOf(line);
    if (port_ <= 0) {
        // A constructor that throws gets no destructor call, so the child is ended here.
        Kill();
        throw std::runtime_error("the server did not come up: \"" + line + "\"");
    }
}

ServerProcess::~ServerProcess() {
    Kill();
}

void ServerProcess::Kill() {
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Makes a second Kill do nothing, as the system may reuse the old pid.
    pid_ = -1;
}

}  // namespace integration
