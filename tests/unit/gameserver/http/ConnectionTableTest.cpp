// Who makes room at the open-connection limit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gameserver/http/ConnectionTable.h"

namespace gameserver::test {
namespace {

struct FakeConnection : TrackedConnection {
    void Close() override { ++closes; }
    int closes = 0;
};

class ConnectionTableTest : public ::testing::Test {
protected:
    // Admits a connection while the table has room, so it can be called at most three times before
    // an eviction or a refusal would fail its checks. The connection is stored in kept_ because
    // the table does not keep it alive by itself.
    std::shared_ptr<FakeConnection> Admitted() {
        auto connection = std::make_shared<FakeConnection>();
        auto admission = table_.Admit(connection);
        EXPECT_TRUE(admission.admitted);
        EXPECT_FALSE(admission.evicted);
        kept_.push_back(connection);
        return connection;
    }

    ConnectionTable table_{3};
    std::vector<std::shared_ptr<FakeConnection>> kept_;
};

// Marking the first busy and then waiting puts it at the back, so the order becomes second, third,
// first. One leaves and one enters, which keeps the size at the limit of 3.
TEST_F(ConnectionTableTest, AtTheLimitTheLongestWaitingMakesRoom) {
    auto first = Admitted();
    auto second = Admitted();
    auto third = Admitted();
    // The first answered a request and waits again: now the second has waited longest.
    table_.MarkBusy(first.get());
    table_.MarkWaiting(first.get());
    auto admission = table_.Admit(std::make_shared<FakeConnection>());
    EXPECT_TRUE(admission.admitted);
    EXPECT_EQ(admission.evicted, second);
    EXPECT_EQ(table_.Size(), 3u);
}

TEST_F(ConnectionTableTest, BusyConnectionsAreNeverDropped) {
    auto first = Admitted();
    auto second = Admitted();
    auto third = Admitted();
    table_.MarkBusy(first.get());
    table_.MarkBusy(third.get());
    // Held in a variable so that it outlives the call and can be marked busy. With first and third
    // busy already, that leaves nobody waiting in the full table, and the next connection is
    // refused.
    auto replacement = std::make_shared<FakeConnection>();
    EXPECT_EQ(table_.Admit(replacement).evicted, second);
    table_.MarkBusy(replacement.get());
    auto admission = table_.Admit(std::make_shared<FakeConnection>());
    EXPECT_FALSE(admission.admitted);
    EXPECT_FALSE(admission.evicted);
}

TEST_F(ConnectionTableTest, AFullTableOfBusyConnectionsRefusesANewOne) {
    // The raw pointer stays valid after the temporary is gone because kept_ still owns the
    // connection.
    for (int i = 0; i < 3; ++i)
        table_.MarkBusy(Admitted().get());
    auto admission = table_.Admit(std::make_shared<FakeConnection>());
    EXPECT_FALSE(admission.admitted);
    EXPECT_FALSE(admission.evicted);
    EXPECT_EQ(table_.Size(), 3u);
}

TEST_F(ConnectionTableTest, AConnectionThatWentFreesItsPlace) {
    auto first = Admitted();
    Admitted();
    Admitted();
    table_.Remove(first.get());
    EXPECT_EQ(table_.Size(), 2u);
    auto admission = table_.Admit(std::make_shared<FakeConnection>());
    EXPECT_TRUE(admission.admitted);
    EXPECT_FALSE(admission.evicted);
}

// Admitted() is avoided for the first connection because kept_ would keep it alive. After the
// reset its entry is the oldest, yet there is no object left to hand back, so the newcomer gets in
// with evicted empty.
TEST_F(ConnectionTableTest, AConnectionDestroyedWithoutLeavingIsSkippedAsAVictim) {
    auto gone = std::make_shared<FakeConnection>();
    ASSERT_TRUE(table_.Admit(gone).admitted);
    Admitted();
    Admitted();
    gone.reset();
    auto admission = table_.Admit(std::make_shared<FakeConnection>());
    EXPECT_TRUE(admission.admitted);
    EXPECT_FALSE(admission.evicted);
}

// Both the waiting and the busy connection are returned. The table is then empty, with room for
// three, so the refusal at the end comes from the closing and not from the limit.
TEST_F(ConnectionTableTest, CloseAllGivesEveryOpenConnectionAndRefusesLaterOnes) {
    Admitted();
    table_.MarkBusy(Admitted().get());
    EXPECT_EQ(table_.CloseAll().size(), 2u);
    EXPECT_EQ(table_.Size(), 0u);
    EXPECT_FALSE(table_.Admit(std::make_shared<FakeConnection>()).admitted);
}

}  // namespace
}  // namespace gameserver::test
