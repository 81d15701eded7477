#pragma once

#include <mutex>
#include <string>

#include "base/Sqlite.h"
#include "gameserver/storage/SwitchStore.h"

namespace gameserver {

// The switches in the table `operator_switches` of the server's SQLite file,
// on a connection of their own beside the storage's, so reading them never
// waits for the storage's writer.
class SqliteSwitchStore : public SwitchStore {
public:
    explicit SqliteSwitchStore(const std::string& path);

    SwitchValues Read() override;
    SwitchValues Change(const std::function<void(SwitchValues&)>& edit) override;

private:
    SwitchValues ReadRow();

    std::mutex mutex_;
    base::sqlite::Database db_;
};

}  // namespace gameserver
