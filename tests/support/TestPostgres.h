#pragma once

#include <filesystem>
#include <string>

#include "gameserver/storage/postgres/ConnectInfo.h"

namespace testsupport {

// True when this test runs beside the throwaway PostgreSQL cluster of the
// ctest run (REELHOUSE_TEST_POSTGRES names the file that says where it is):
// the tests prefixed "postgres." and the programs that always need it.
bool PostgresClusterGiven();

// How to reach `database` in the test cluster as its superuser over the unix
// socket. Throws std::runtime_error, saying what is missing, outside of a
// ctest run with the cluster.
gameserver::postgres::ConnectInfo TestClusterInfo(const std::string& database = "postgres");

// A database of one test's own in the test cluster: made empty with a name
// no other test uses, dropped (with every connection to it) when the object
// goes.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& Name() const { return name_; }
    gameserver::postgres::ConnectInfo Info() const { return TestClusterInfo(name_); }

private:
    std::string name_;
};

// The database of a server's data folder in this test process: one per
// folder, made on first ask, so a server started again on the same folder
// finds what the first one kept. Dropped when the process ends.
gameserver::postgres::ConnectInfo TestDatabaseOfFolder(const std::filesystem::path& dataDir);

}  // namespace testsupport
