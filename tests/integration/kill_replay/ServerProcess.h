#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace integration {

// The reference server as a process of its own (the reelhouse-server binary)
// on a free loopback port, its data in the given folder. Killed with SIGKILL
// when the object goes, if it still runs.
class ServerProcess {
public:
    // Starts the server and waits for the line that names its address.
    // Throws std::runtime_error when it does not come up.
    explicit ServerProcess(const std::filesystem::path& dataDir);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port_; }
    // SIGKILL, at whatever point the server is, then waits for it to be gone.
    void Kill();

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace integration
