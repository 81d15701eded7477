#include "support/ServerProcess.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "support/ChildProcess.h"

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
    std::vector<std::string> args = {binary.string(),  "--listen",    "127.0.0.1:0", "--data-dir",
                                     dataDir.string(), "--log-level", "warning"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    StartedChild child = StartChild(args, PipedStream::Stdout);
    pid_ = child.pid;
    std::string line = FirstLine(child.readEnd);
    ::close(child.readEnd);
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
    KillChild(pid_);
}

}  // namespace testsupport
