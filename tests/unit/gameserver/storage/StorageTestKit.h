#pragma once

// What the storage tests share: every backend they run against (another
// database joins the suites by adding its line to Backends()) and a few
// helpers.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/storage/SqliteStorage.h"
#include "gameserver/storage/Storage.h"

namespace gameserver::test {

struct Backend {
    std::string name;
    // A fresh, empty storage whose files (if any) live in `folder`.
    std::function<std::unique_ptr<Storage>(const std::filesystem::path& folder)> open;
};

inline std::vector<Backend> Backends() {
    return {
        {"sqlite",
         [](const std::filesystem::path& folder) {
             return std::make_unique<SqliteStorage>(folder / "storage-test.sqlite");
         }},
    };
}

inline constexpr std::int64_t kTestNow = 1'800'000'000;

// How long a test waits for another thread before it calls the wait a hang.
// Only a broken lock ever comes near it; no figure of speed is asserted.
inline constexpr auto kHangGuard = std::chrono::seconds(60);

// A new account with the given state; gives its id.
inline std::int64_t AddAccount(Storage& storage, const std::string& state) {
    Account account;
    account.userId = storage.NextId(IdSequence::Accounts);
    account.udid = "device";
    account.createdAt = kTestNow;
    account.state = state;
    storage.Write([&](StorageWriter& writer) { writer.CreateAccount(account); });
    return account.userId;
}

// The account as stored now; an empty one when there is none.
inline Account ReadAccount(Storage& storage, std::int64_t userId) {
    std::optional<Account> account;
    storage.Read([&](StorageReader& snapshot) { account = snapshot.FindAccount(userId); });
    return account.value_or(Account{});
}

}  // namespace gameserver::test
