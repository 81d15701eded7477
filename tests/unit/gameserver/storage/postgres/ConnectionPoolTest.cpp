/*
 * Checks how leases share a bounded set of database connections, telling the connections apart by
 * the process id of the server backend behind each. A lease returns its connection when its scope
 * ends, which is why the tests use inner blocks.
 */
#include <gtest/gtest.h>

#include "gameserver/storage/postgres/ConnectionPool.h"
#include "gameserver/storage/postgres/Error.h"
#include "support/TestPostgres.h"

namespace gameserver::postgres {
namespace {

std::int64_t BackendOf(Connection& connection) {
    return connection.Run("SELECT pg_backend_pid()").Int(0, 0);
}

class PostgresPool : public ::testing::Test {
protected:
    testsupport::TestDatabase database_;
    // Two places; initialised after database_, whose connection details it takes.
    ConnectionPool pool_{database_.Info(), 2};
};

TEST_F(PostgresPool, AGivenBackConnectionIsLeasedAgain) {
    std::int64_t first = 0;
    {
        auto lease = pool_.Acquire();
        first = BackendOf(*lease);
    }
    auto again = pool_.Acquire();
    EXPECT_EQ(BackendOf(*again), first);
}

TEST_F(PostgresPool, LeasesHeldAtOnceHaveConnectionsOfTheirOwn) {
    auto one = pool_.Acquire();
    auto two = pool_.Acquire();
    EXPECT_NE(BackendOf(*one), BackendOf(*two));
}

TEST_F(PostgresPool, AConnectionThatLostItsServerIsReplaced) {
    std::int64_t lost = 0;
    {
        auto lease = pool_.Acquire();
        lost = BackendOf(*lease);
        Connection other(database_.Info());
        other.Run("SELECT pg_terminate_backend($1::int)", Params().Add(lost));
        // The failed query is what reveals the dead connection while it is still leased.
        EXPECT_THROW(BackendOf(*lease), Error);
    }
    auto fresh = pool_.Acquire();
    EXPECT_NE(BackendOf(*fresh), lost);
}

TEST_F(PostgresPool, AnUnreachableServerFailsTheLeaseAndFreesItsPlace) {
    ConnectInfo nowhere = database_.Info();
    nowhere.database = "no_such_database";
    // With a single place, a failed attempt that kept it would leave the second Acquire waiting
    // instead of throwing.
    ConnectionPool broken(nowhere, 1);
    EXPECT_THROW(broken.Acquire(), Error);
    EXPECT_THROW(broken.Acquire(), Error);  // does not wait for a place the failure took
}

}  // namespace
}  // namespace gameserver::postgres
