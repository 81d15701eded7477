#include "support/ServerProcesses.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <stdexcept>

#include "base/Crypto.h"
#include "gameserver/Settings.h"
#include "support/InProcessServer.h"

namespace testsupport {
namespace {

// Only a process that never comes up gets near it; no speed is asserted.
constexpr int kStartHangGuardMs = 60'000;

// The port of "reelhouse-server listening on http://127.0.0.1:PORT/api/".
int PortOfLine(const std::string& line) {
    auto colon = line.rfind(':');
    auto slash = line.find('/', colon == std::string::npos ? 0 : colon);
    if (colon == std::string::npos || slash == std::string::npos)
        return 0;
    return std::atoi(line.substr(colon + 1, slash - colon - 1).c_str());
}

// Reads the first line the process writes, waiting at most the hang guard.
std::string FirstLine(int fd) {
    std::string line;
    char c = 0;
    while (line.empty() || line.back() != '\n') {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, kStartHangGuardMs) <= 0 || ::read(fd, &c, 1) != 1)
            break;
        line.push_back(c);
    }
    return line;
}

}  // namespace

ServerProcesses::ServerProcesses(const std::filesystem::path& binary, const std::filesystem::path& root,
                                 int count)
    : authKey_(base::crypto::RandomAlphanumeric(32)),
      generalAppKey_(base::crypto::RandomAlphanumeric(16)),
      generalSecretKey_(base::crypto::RandomAlphanumeric(32)) {
    for (int i = 0; i < count; ++i) {
        auto folder = root / ("server-" + std::to_string(i));
        std::filesystem::create_directories(folder);
        WriteSettings(folder);
        processes_.push_back(Spawn(binary, folder));
    }
}

ServerProcesses::~ServerProcesses() {
    for (auto& process : processes_)
        Stop(process, SIGTERM);
}

void ServerProcesses::WriteSettings(const std::filesystem::path& folder) const {
    auto info = database_.Info();
    nlohmann::json settings = {{"auth_key", authKey_},
                               {"general_app_key", generalAppKey_},
                               {"general_secret_key", generalSecretKey_},
                               {"storage", "postgres"},
                               {"postgres_host", info.host},
                               {"postgres_port", info.port},
                               {"postgres_database", info.database},
                               {"postgres_user", info.user},
                               {"postgres_connections", 8}};
    std::ofstream(gameserver::ServerSettings::FileIn(folder)) << settings.dump();
}

ServerProcesses::Process ServerProcesses::Spawn(const std::filesystem::path& binary,
                                                const std::filesystem::path& folder) const {
    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("cannot make a pipe for a server process");
    std::string dataDir = folder.string();
    std::string log = (folder / "server.log").string();
    pid_t pid = ::fork();
    if (pid == 0) {
        // A test that dies without its destructors takes its servers along.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(out[1], STDOUT_FILENO);
        int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0)
            ::dup2(err, STDERR_FILENO);
        ::close(out[0]);
        ::execl(binary.c_str(), binary.c_str(), "--listen", "127.0.0.1:0", "--data-dir", dataDir.c_str(), "--seed",
                "7", "--log-level", "warning", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start a server process");
    }
    Process process{pid, PortOfLine(FirstLine(out[0])), folder};
    ::close(out[0]);
    if (process.port <= 0) {
        Stop(process, SIGKILL);
        throw std::runtime_error("a server process did not start; see " + log);
    }
    return process;
}

void ServerProcesses::Stop(Process& process, int signal) {
    if (process.pid <= 0)
        return;
    ::kill(process.pid, signal);
    int status = 0;
    ::waitpid(process.pid, &status, 0);
    process.pid = -1;
}

void ServerProcesses::Kill(int index) {
    Stop(processes_.at(static_cast<std::size_t>(index)), SIGKILL);
}

nlohmann::json ServerProcesses::Admin(int index, const std::string& action, const nlohmann::json& input) const {
    return PostAdmin(Port(index), action, input);
}

}  // namespace testsupport
