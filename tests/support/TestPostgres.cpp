/*
 * Gives tests databases of their own in a cluster described by a file of key=value lines, whose
 * path comes from an environment variable. Creating and dropping both go through a short
 * connection to the maintenance database, since PostgreSQL refuses to drop the database a session
 * is connected to. TestDatabaseOfFolder keeps its databases in a static map on top of that.
 */
#include "support/TestPostgres.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "base/Crypto.h"
#include "gameserver/storage/postgres/Connection.h"

namespace testsupport {
namespace {

constexpr const char* kInfoVariable = "REELHOUSE_TEST_POSTGRES";

// Reads the file anew on each call. A line splits at its first '=', so a value may contain more of
// them; lines without one are skipped.
std::map<std::string, std::string> ReadInfoFile() {
    const char* path = std::getenv(kInfoVariable);
    if (!path || !*path) {
        throw std::runtime_error(std::string(kInfoVariable) +
                                 " is not set: run this test through ctest, which starts the test cluster");
    }
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error(std::string("the test cluster's file is missing: ") + path);
    std::map<std::string, std::string> values;
    for (std::string line; std::getline(in, line);) {
        auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

// "t<pid>_<count>_<random>": unique across the parallel test processes.
std::string FreshDatabaseName() {
    static std::atomic<int> count{0};
    return "t" + std::to_string(::getpid()) + "_" + std::to_string(++count) + "_" +
           base::crypto::RandomAlphanumeric(8);
}

// The name goes into the text as a quoted identifier, because SQL takes no bind parameter there.
// The statement must contain "{}", or replace throws std::out_of_range.
void RunOnMaintenanceDatabase(const std::string& sqlWithName, const std::string& name) {
    gameserver::postgres::Connection admin(TestClusterInfo());
    std::string statement = sqlWithName;
    statement.replace(statement.find("{}"), 2, admin.QuoteIdentifier(name));
    admin.Execute(statement);
}

}  // namespace

bool PostgresClusterGiven() {
    const char* path = std::getenv(kInfoVariable);
    return path && *path;
}

gameserver::postgres::ConnectInfo TestClusterInfo(const std::string& database) {
    // A missing key reads as an empty string, and atoi turns an empty port into 0, so the one
    // check below catches both.
    auto values = ReadInfoFile();
    gameserver::postgres::ConnectInfo info;
    info.host = values["host"];
    info.port = std::atoi(values["port"].c_str());
    info.user = values["user"];
    info.database = database;
    if (info.host.empty() || info.port <= 0 || info.user.empty())
        throw std::runtime_error("the test cluster's file lacks host, port or user");
    return info;
}

TestDatabase::TestDatabase() : name_(FreshDatabaseName()) {
    RunOnMaintenanceDatabase("CREATE DATABASE {} TEMPLATE template0 STRATEGY FILE_COPY", name_);
}

// An exception leaving a destructor would end the program, so a failed drop is swallowed.
TestDatabase::~TestDatabase() {
    try {
        RunOnMaintenanceDatabase("DROP DATABASE IF EXISTS {} WITH (FORCE)", name_);
    } catch (const std::exception&) {
        // The cluster goes at the end of the run anyway.
    }
}

gameserver::postgres::ConnectInfo TestDatabaseOfFolder(const std::filesystem::path& dataDir) {
    // Kept until the process ends, so restarts on one folder share a database.
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::unique_ptr<TestDatabase>> databases;
    // Held while the database is made, so two threads asking for one folder get the same one. If
    // making it throws, the entry stays null and the next call tries again.
    std::lock_guard<std::mutex> lock(mutex);
    // "data/./a" and "data/a" become one key; symbolic links are not resolved.
    auto& database = databases[std::filesystem::absolute(dataDir).lexically_normal()];
    if (!database)
        database = std::make_unique<TestDatabase>();
    return database->Info();
}

}  // namespace testsupport
