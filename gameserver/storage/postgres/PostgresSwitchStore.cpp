/*
 * Loads the operator switches from the row with id 1 and lets a caller edit them. Both paths
 * decode the row through ReadRow; Change reads it again with FOR UPDATE inside a transaction, so
 * the edit starts from the latest committed values. A plain Read takes no row lock and so does not
 * wait for a Change in progress.
 */
#include "gameserver/storage/postgres/PostgresSwitchStore.h"

namespace gameserver::postgres {
namespace {

constexpr std::size_t kConnections = 2;

SwitchValues ReadRow(Connection& connection, const char* sql) {
    Result row = connection.Run(sql);
    // A missing row gives default switch values instead of an error.
    if (row.Empty())
        return {};
    return SwitchValues{row.Bool(0, 0), row.Int(0, 1), row.Text(0, 2)};
}

}  // namespace

PostgresSwitchStore::PostgresSwitchStore(const ConnectInfo& info) : pool_(info, kConnections) {}

SwitchValues PostgresSwitchStore::Read() {
    auto connection = pool_.Acquire();
    return ReadRow(*connection,
                   "SELECT maintenance, time_offset, faults FROM operator_switches WHERE id = 1");
}

SwitchValues PostgresSwitchStore::Change(const std::function<void(SwitchValues&)>& edit) {
    auto connection = pool_.Acquire();
    SwitchValues values;
    connection->InTransaction([&] {
        // The row lock makes two operators' changes follow each other.
        values =
            ReadRow(*connection,
                    "SELECT maintenance, time_offset, faults FROM operator_switches WHERE id = 1 FOR UPDATE");
        // Runs while the row is locked, so a slow edit holds up other changes.
        edit(values);
        connection->Run(
            "UPDATE operator_switches SET maintenance = $1, time_offset = $2, faults = $3 WHERE id = 1",
            Params().Add(values.maintenance).Add(values.timeOffsetSeconds).Add(values.faults));
    });
    return values;
}

}  // namespace gameserver::postgres
