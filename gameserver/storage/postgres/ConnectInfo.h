#pragma once

#include <string>

namespace gameserver::postgres {

// Where and as whom to connect. `host` is a name, an address or, starting
// with '/', the folder of the server's unix socket. The password is a secret:
// it goes to libpq only, never into a message or a log line.
struct ConnectInfo {
    std::string host = "/var/run/postgresql";
    int port = 5432;
    std::string database = "reelhouse";
    std::string user = "reelhouse";
    std::string password;  // empty = none (peer or trust authentication)
    int connectTimeoutSeconds = 10;

    // "user@host:port/database", for messages.
    std::string Describe() const;
};

}  // namespace gameserver::postgres
