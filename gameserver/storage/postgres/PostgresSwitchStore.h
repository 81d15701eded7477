#pragma once

#include <memory>

#include "gameserver/storage/SwitchStore.h"
#include "gameserver/storage/postgres/ConnectionPool.h"

namespace gameserver::postgres {

// The switches in the one row of `operator_switches`, on connections of
// their own: a request's transaction that asks the clock for the time never
// waits for a connection its own pool may have run out of.
class PostgresSwitchStore : public SwitchStore {
public:
    explicit PostgresSwitchStore(const ConnectInfo& info);

    SwitchValues Read() override;
    SwitchValues Change(const std::function<void(SwitchValues&)>& edit) override;

private:
    ConnectionPool pool_;
};

}  // namespace gameserver::postgres
