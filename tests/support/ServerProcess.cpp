#include "support/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {
namespace {

// Only a process that never comes up gets near it; no speed is asserted.
constexpr int kStartHangGuardMs = 60'000;

// The first line the server writes on stdout; empty when it ends first.
std::string FirstLine(int fd) {
    std::string line;
    char c = 0;
    while (true) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kStartHangGuardMs) <= 0 || ::read(fd, &c, 1) != 1 || c == '\n')
            break;
        line.push_back(c);
    }
    return line;
}

// The port of "reelhouse-server listening on http://127.0.0.1:PORT/api/".
int PortOf(const std::string& line) {
    const std::string host = "http://127.0.0.1:";
    auto at = line.find(host);
    if (at == std::string::npos)
        return 0;
    return std::atoi(line.c_str() + at + host.size());
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& binary, const std::filesystem::path& dataDir,
                             const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::vector<std::string> args = {binary.string(),  "--listen",    "127.0.0.1:0", "--data-dir",
                                     dataDir.string(), "--log-level", "warning"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that dies without its destructors takes its servers along.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start " + binary.string());
    }
    std::string line = FirstLine(out[0]);
    ::close(out[0]);
    port_ = PortOf(line);
    if (port_ <= 0) {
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
    pid_ = -1;
}

}  // namespace testsupport
