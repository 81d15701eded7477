#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/ApiCaller.h"
#include "support/TestPostgres.h"

namespace testsupport {

// Several reelhouse-server processes on one PostgreSQL database, as a
// deployment behind a proxy has them: each with a data folder of its own
// below `root` and a free loopback port, all with one signing secret and the
// same seed, the database a fresh one of the test cluster named in each
// settings file. The processes are stopped (SIGTERM) when the object goes.
// For tests of what must hold across processes: a grant paid once whichever
// process each copy of a request reaches.
class ServerProcesses {
public:
    ServerProcesses(const std::filesystem::path& binary, const std::filesystem::path& root, int count);
    ~ServerProcesses();
    ServerProcesses(const ServerProcesses&) = delete;
    ServerProcesses& operator=(const ServerProcesses&) = delete;

    int Count() const { return static_cast<int>(processes_.size()); }
    int Port(int index) const { return processes_.at(static_cast<std::size_t>(index)).port; }
    const std::string& AuthKey() const { return authKey_; }
    const TestDatabase& Database() const { return database_; }

    // A signing client of one process.
    ApiCaller Caller(int index, const std::string& udid = "device-0001") const {
        return ApiCaller(Port(index), authKey_, udid);
    }
    // POSTs to /admin/<action> of one process; the parsed answer.
    nlohmann::json Admin(int index, const std::string& action, const nlohmann::json& input) const;

    // Ends one process at once (SIGKILL), as a crash would.
    void Kill(int index);

private:
    struct Process {
        pid_t pid = -1;
        int port = 0;
        std::filesystem::path folder;
    };

    void WriteSettings(const std::filesystem::path& folder) const;
    Process Spawn(const std::filesystem::path& binary, const std::filesystem::path& folder) const;
    static void Stop(Process& process, int signal);

    TestDatabase database_;
    std::string authKey_;
    std::string generalAppKey_;
    std::string generalSecretKey_;
    std::vector<Process> processes_;
};

}  // namespace testsupport
