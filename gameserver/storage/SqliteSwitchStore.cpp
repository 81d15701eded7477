/*
 * Keeps the operator switches in a single SQLite row and hands them out as SwitchValues. The
 * constructor makes sure that row exists, so later calls can address id 1 without ever inserting.
 * Read and Change share one connection behind one mutex and both go through ReadRow, which takes
 * no lock itself and must be called with the mutex held.
 */
#include "gameserver/storage/SqliteSwitchStore.h"

namespace gameserver {

using base::sqlite::Statement;

SqliteSwitchStore::SqliteSwitchStore(const std::string& path) : db_(path) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS operator_switches (
            id INTEGER PRIMARY KEY CHECK (id = 1),
            maintenance INTEGER NOT NULL DEFAULT 0,
            time_offset INTEGER NOT NULL DEFAULT 0,
            faults TEXT NOT NULL DEFAULT '[]');
        INSERT OR IGNORE INTO operator_switches (id) VALUES (1);
    )sql");
}

SwitchValues SqliteSwitchStore::ReadRow() {
    Statement st(db_, "SELECT maintenance, time_offset, faults FROM operator_switches WHERE id = 1");
    SwitchValues values;
    if (st.Step())
        values = SwitchValues{st.Int(0) != 0, st.Int(1), st.Text(2)};
    return values;
}

SwitchValues SqliteSwitchStore::Read() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ReadRow();
}

SwitchValues SqliteSwitchStore::Change(const std::function<void(SwitchValues&)>& edit) {
    std::lock_guard<std::mutex> lock(mutex_);
    // IMMEDIATE takes SQLite's write lock before the read, so no other connection can change the
    // row between ReadRow and the UPDATE, and no edit is lost.
    db_.Execute("BEGIN IMMEDIATE");
    try {
        SwitchValues values = ReadRow();
        edit(values);
        Statement st(
            db_, "UPDATE operator_switches SET maintenance = ?, time_offset = ?, faults = ? WHERE id = 1");
        st.Bind(1, std::int64_t{values.maintenance ? 1 : 0})
            .Bind(2, values.timeOffsetSeconds)
            .Bind(3, values.faults);
        st.Run();
        db_.Execute("COMMIT");
        return values;
    } catch (...) {
        try {
            db_.Execute("ROLLBACK");
        } catch (...) {
            // The original fault is the one worth reporting.
        }
        throw;
    }
}

}  // namespace gameserver
