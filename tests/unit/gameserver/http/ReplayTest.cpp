#include <fstream>
#include <iterator>

#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using ReplayStore = ServerFixture;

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
    std::string files;
    for (const char* name : {"reelhouse-server.sqlite", "reelhouse-server.sqlite-wal"}) {
        std::ifstream in(dataDir_ / name, std::ios::binary);
        files.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.find(token), std::string::npos);
}

}  // namespace
}  // namespace gameserver::test
