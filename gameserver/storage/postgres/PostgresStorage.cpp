#include "gameserver/storage/postgres/PostgresStorage.h"

#include "gameserver/Log.h"
#include "gameserver/storage/postgres/Error.h"
#include "gameserver/storage/postgres/PostgresSchema.h"
#include "gameserver/storage/postgres/PostgresTx.h"

namespace gameserver::postgres {

PostgresStorage::PostgresStorage(const ConnectInfo& info, std::size_t connections) : pool_(info, connections) {
    auto connection = pool_.Acquire();
    PostgresSchema::Prepare(*connection);
}

void PostgresStorage::InTransaction(const std::function<void(StorageTx&)>& work) {
    for (int attempt = 1;; ++attempt) {
        auto connection = pool_.Acquire();
        try {
            connection->InTransaction([&] {
                PostgresTx tx(*connection);
                work(tx);
            });
            return;
        } catch (const Error& lost) {
            bool again = (lost.IsUniqueViolation() || lost.IsRetryable()) && attempt < kMaxAttempts;
            if (!again)
                throw;
            Log::Debug(std::string("storage: transaction runs again after ") + lost.what());
        }
    }
}

}  // namespace gameserver::postgres
