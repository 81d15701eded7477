/*
 * Starts several server processes that share one database and one set of keys. For each process
 * the constructor writes a settings file into its own folder, then launches the binary on that
 * folder. Admin requests go to a process by its port.
 */
#include "support/ServerProcesses.h"

#include <fstream>

#include "base/Crypto.h"
#include "gameserver/Settings.h"
#include "support/InProcessServer.h"

namespace testsupport {

void WritePostgresServerSettings(const std::filesystem::path& folder,
                                 const gameserver::postgres::ConnectInfo& info, nlohmann::json keys) {
    nlohmann::json settings = {{"auth_key", base::crypto::RandomAlphanumeric(32)},
                               {"general_app_key", base::crypto::RandomAlphanumeric(16)},
                               {"general_secret_key", base::crypto::RandomAlphanumeric(32)},
                               {"storage", "postgres"},
                               {"postgres_host", info.host},
                               {"postgres_port", info.port},
                               {"postgres_database", info.database},
                               {"postgres_user", info.user},
                               {"postgres_connections", 8}};
    // Entries in keys replace those of the same name above; names that are not given keep their
    // fresh random values.
    settings.update(keys);
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a server is started on the folder.
    std::ofstream(gameserver::ServerSettings::FileIn(folder)) << settings.dump();
}

ServerProcesses::ServerProcesses(const std::filesystem::path& binary, const std::filesystem::path& root,
                                 int count)
    : authKey_(base::crypto::RandomAlphanumeric(32)) {
    // Drawn once outside the loop, so that a request signed with authKey_ fits whichever process
    // it reaches.
    nlohmann::json keys = {{"auth_key", authKey_},
                           {"general_app_key", base::crypto::RandomAlphanumeric(16)},
                           {"general_secret_key", base::crypto::RandomAlphanumeric(32)}};
    for (int i = 0; i < count; ++i) {
        auto folder = root / ("server-" + std::to_string(i));
        WritePostgresServerSettings(folder, database_.Info(), keys);
        // If a later start throws, the processes already in the vector are killed by their
        // destructors. They also go before database_, which is declared first.
        processes_.push_back(
            std::make_unique<ServerProcess>(binary, folder, std::vector<std::string>{"--seed", "7"}));
    }
}

nlohmann::json ServerProcesses::Admin(int index, const std::string& action,
                                      const nlohmann::json& input) const {
    return PostAdmin(Port(index), action, input);
}

}  // namespace testsupport
