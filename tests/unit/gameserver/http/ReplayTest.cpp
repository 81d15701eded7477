#include <fstream>
#include <iterator>

#include "gameserver/storage/postgres/Connection.h"
#include "support/TestPostgres.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

class ReplayStore : public ServerFixture {
protected:
    // Every byte the storage keeps: the SQLite files, or every stored answer
    // and token row of the test's PostgreSQL database.
    std::string StoredBytes() const {
        std::string bytes;
        if (testsupport::PostgresClusterGiven()) {
            postgres::Connection db(testsupport::TestDatabaseOfFolder(dataDir_));
            auto answers = db.Run("SELECT answer FROM replay_answers");
            for (int i = 0; i < answers.Rows(); ++i)
                bytes += answers.Bytes(i, 0);
            auto tokens = db.Run("SELECT token_hash FROM tokens");
            for (int i = 0; i < tokens.Rows(); ++i)
                bytes += tokens.Text(i, 0);
            return bytes;
        }
        for (const char* name : {"reelhouse-server.sqlite", "reelhouse-server.sqlite-wal"}) {
            std::ifstream in(dataDir_ / name, std::ios::binary);
            bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return bytes;
    }
};

TEST_F(ReplayStore, RepeatedGuestLoginIsAnsweredFromTheStore) {
    std::map<std::string, std::string> params = {
        {"timezone", "UTC"}, {"language", "en"}, {"device_info", "{}"}};
    auto common = CommonParams(Now());
    params.insert(common.begin(), common.end());
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto first = SendSigned("user/guest", params, "");
    Advance(3);  // a retry comes a little later, byte-identical
    auto retry = SendSigned("user/guest", params, "");
    ASSERT_TRUE(first);
    ASSERT_TRUE(retry);
    EXPECT_EQ(first->body, retry->body);
    EXPECT_EQ(Admin("player", {{"user_id", 2}})["code"], 1109);  // no second account
}

TEST_F(ReplayStore, StoredAnswersKeepNoTokenInClear) {
    std::string token = Guest()["authorization"];
    std::string files = StoredBytes();
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.find(token), std::string::npos);
}

}  // namespace
}  // namespace gameserver::test
