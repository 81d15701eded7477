/*
 * Sends signed requests to a running server and repeats them byte for byte, to show when an answer
 * comes from the replay store and when a request is refused. Some tests hand the server a storage
 * they also hold, so they can count entries before and after a call. Time is moved by hand to the
 * edges of the accepted window. A change must take effect once however often it is retried, while
 * reads leave the store as it was.
 */
#include <fstream>
#include <iterator>

#include "gameserver/http/ReplayCache.h"
#include "gameserver/storage/SqliteStorage.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using ReplayStore = ServerFixture;

// The server on a storage the test can look into.
class ReplayStoreContents : public ServerFixture {
protected:
    // The server and the test share this one storage object, so Usage sees what the server has
    // written.
    void Customize(ServerOptions& options) override {
        storage_ = std::make_shared<SqliteStorage>(dataDir_ / SqliteStorage::DefaultFileName());
        options.storage = storage_;
    }

    ReplayUsage Usage() {
        ReplayUsage usage;
        storage_->Read([&](StorageReader& snapshot) { usage = snapshot.MeasureReplays(); });
        return usage;
    }

    // A new guest with one open inbox message paying `chips`; gives the token
    // and the message id.
    std::pair<std::string, std::string> GuestWithMessage(int chips) {
        auto login = Guest();
        auto posted = Admin("message", {{"user_id", login["user_id"]},
                                        {"type", "web_cash"},
                                        {"items", {{{"type", 2}, {"amount", chips}}}}});
        return {login["authorization"], posted["data"]["message_id"]};
    }

    std::shared_ptr<SqliteStorage> storage_;
};

TEST_F(ReplayStoreContents, ReadsAddNothingAndAnIdenticalReadIsAnsweredAgain) {
    auto [token, messageId] = GuestWithMessage(10);
    // Taken after the setup, because the guest login is a change and leaves an entry of its own.
    ReplayUsage baseline = Usage();
    for (const char* path : {"configs", "message/list", "upgrade/check"}) {
        // Signed once per path, so all three sends carry the same timestamp and signature. The
        // version check is signed and sent without a token, the other two with one.
        auto params = Signed({}, path == std::string("upgrade/check") ? "" : token);
        for (int repeat = 0; repeat < 3; ++repeat) {
            auto result = SendSigned(path, params, path == std::string("upgrade/check") ? "" : token);
            ASSERT_TRUE(result) << path;
            EXPECT_EQ(json::parse(result->body)["code"], 0) << path;
        }
    }
    EXPECT_EQ(Usage().entries, baseline.entries);
    EXPECT_EQ(Usage().answerBytes, baseline.answerBytes);
}

TEST_F(ReplayStoreContents, ARetryInsideTheWindowIsAnsweredFromTheStoreAndPaysOnce) {
    auto [token, messageId] = GuestWithMessage(250);
    auto mark = Signed({{"message_id", messageId}}, token);
    auto first = SendSigned("message/mark", mark, token);
    // Taken after the first payment, so the entry count checked later shows that the retry stored
    // nothing new.
    ReplayUsage afterFirst = Usage();
    Advance(server_->Settings().timestampWindowSeconds);  // the last second the retry is accepted
    auto retry = SendSigned("message/mark", mark, token);
    ASSERT_TRUE(first);
    ASSERT_TRUE(retry);
    EXPECT_EQ(retry->body, first->body);
    // The balance is 1000 chips plus the 250 of the message. The retry has the same body, where a
    // second payment would have shown 1500.
    EXPECT_EQ(json::parse(first->body)["data"]["balance"]["chips"], 1250);
    EXPECT_EQ(Usage().entries, afterFirst.entries);
    Advance(1);  // now outside the window: refused, not answered again
    auto late = SendSigned("message/mark", mark, token);
    ASSERT_TRUE(late);
    EXPECT_EQ(json::parse(late->body)["code"], 1005);
}

TEST_F(ReplayStoreContents, ARequestFromADeviceClockAheadIsKeptAsLongAsItsRetryIsAccepted) {
    auto [token, messageId] = GuestWithMessage(250);
    const std::int64_t window = server_->Settings().timestampWindowSeconds;
    // The last argument is the request's timestamp, one whole window ahead of the server's time.
    auto mark = Signed({{"message_id", messageId}}, token, Now() + window);  // the device is a day ahead
    auto first = SendSigned("message/mark", mark, token);
    // The server is now one window past the timestamp, the last moment it is accepted. An entry
    // kept for just one window from its storing would be gone by now.
    Advance(2 * window);  // the retry's timestamp is still inside the window
    auto retry = SendSigned("message/mark", mark, token);
    ASSERT_TRUE(first);
    ASSERT_TRUE(retry);
    EXPECT_EQ(json::parse(first->body)["code"], 0);
    EXPECT_EQ(retry->body, first->body);
}

TEST_F(ReplayStore, RepeatedGuestLoginIsAnsweredFromTheStore) {
    std::map<std::string, std::string> params = {
        {"timezone", "UTC"}, {"language", "en"}, {"device_info", "{}"}};
    auto common = CommonParams(Now());
    // Inserting keeps the entries already in the map, so the values set above win over common ones
    // of the same name.
    params.insert(common.begin(), common.end());
    // Comes after the insert, since the signature has to cover all the parameters that are sent.
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto first = SendSigned("user/guest", params, "");
    Advance(3);  // a retry comes a little later, byte-identical
    auto retry = SendSigned("user/guest", params, "");
    ASSERT_TRUE(first);
    ASSERT_TRUE(retry);
    EXPECT_EQ(first->body, retry->body);
    // Accounts are numbered from 1, so a login that ran twice would have made player 2.
    EXPECT_EQ(Admin("player", {{"user_id", 2}})["code"], 1109);  // no second account
}

TEST_F(ReplayStore, StoredAnswersKeepNoTokenInClear) {
    std::string token = Guest()["authorization"];
    std::string files;
    // SQLite's write-ahead log is read too, because a recent change may not have reached the main
    // file yet.
    for (const char* name : {"reelhouse-server.sqlite", "reelhouse-server.sqlite-wal"}) {
        std::ifstream in(dataDir_ / name, std::ios::binary);
        files.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Without this the search below would also pass if neither file could be opened.
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.find(token), std::string::npos);
}

TEST_F(ReplayStoreContents, EntriesPastTheWindowArePurgedByALaterChangeNeverByARead) {
    ReplayUsage baseline = Usage();
    auto [token, messageId] = GuestWithMessage(10);
    Call("message/mark", {{"message_id", messageId}}, token);
    // The two entries are the guest login and the marked message; posting the message through the
    // admin call adds none.
    EXPECT_EQ(Usage().entries, baseline.entries + 2);

    // The operator moves the clock past both entries' window.
    const std::int64_t past =
        server_->Settings().timestampWindowSeconds + ReplayCache::kPurgeEverySeconds + 1;
    ASSERT_EQ(Admin("time_offset", {{"seconds", past}})["code"], 0);
    // Stamped with the server's moved clock, or the request would fall outside the window and be
    // refused.
    EXPECT_EQ(Call("configs", {}, token, server_->Clock().Now())["code"], 0);
    EXPECT_EQ(Usage().entries, baseline.entries + 2);  // a read writes nothing, not even a purge

    auto organic = Call("support/set_user_organic", {{"is_organic", "1"}}, token, server_->Clock().Now());
    EXPECT_EQ(organic["code"], 0);
    EXPECT_EQ(Usage().entries, baseline.entries + 1);  // the two old ones went, the new one stays
}

}  // namespace
}  // namespace gameserver::test
