#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ApiCaller.h"
#include "support/ServerProcess.h"
#include "support/TestPostgres.h"

namespace testsupport {

// Several reelhouse-server processes on one PostgreSQL database, as a
// deployment behind a proxy has them: each with a data folder of its own
// below `root` and a free loopback port, all with one signing secret and the
// same seed, the database a fresh one of the test cluster named in each
// settings file. For tests of what must hold across processes: a grant paid
// once whichever process each copy of a request reaches.
class ServerProcesses {
public:
    ServerProcesses(const std::filesystem::path& binary, const std::filesystem::path& root, int count);

    int Count() const { return static_cast<int>(processes_.size()); }
    int Port(int index) const { return processes_.at(static_cast<std::size_t>(index))->Port(); }
    const std::string& AuthKey() const { return authKey_; }
    const TestDatabase& Database() const { return database_; }

    // A signing client of one process.
    ApiCaller Caller(int index, const std::string& udid = "device-0001") const {
        return ApiCaller(Port(index), authKey_, udid);
    }
    // POSTs to /admin/<action> of one process; the parsed answer.
    nlohmann::json Admin(int index, const std::string& action, const nlohmann::json& input) const;

    // Ends one process at once (SIGKILL), as a crash would.
    void Kill(int index) { processes_.at(static_cast<std::size_t>(index))->Kill(); }

private:
    TestDatabase database_;
    std::string authKey_;
    std::vector<std::unique_ptr<ServerProcess>> processes_;
};

// The settings of a server whose storage is `info`'s PostgreSQL database,
// with fresh keys unless `keys` (auth_key, general_app_key,
// general_secret_key) gives them; written to `folder` (made when missing).
void WritePostgresServerSettings(const std::filesystem::path& folder,
                                 const gameserver::postgres::ConnectInfo& info,
                                 nlohmann::json keys = nlohmann::json::object());

}  // namespace testsupport
