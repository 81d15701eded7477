// Money is kept in cents and sent as the decimal number the client reads.

#include <cctype>

#include "gameserver/storage/SqliteStorage.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

class MoneyOnTheWire : public ServerFixture {
protected:
    void Customize(ServerOptions& options) override {
        storage_ = std::make_shared<SqliteStorage>(dataDir_ / SqliteStorage::DefaultFileName());
        options.storage = storage_;
    }

    std::string PostMoney(std::int64_t userId, double credits) {
        auto posted = Admin(
            "message",
            {{"user_id", userId}, {"type", "web_cash"}, {"items", {{{"type", 1}, {"amount", credits}}}}});
        EXPECT_EQ(posted["code"], 0) << posted.dump();
        return posted["data"].value("message_id", "");
    }

    std::shared_ptr<SqliteStorage> storage_;
};

TEST_F(MoneyOnTheWire, TenAndTwentyCentsAreThirtyCentsAndTheAnswerSaysPointThree) {
    auto login = Guest();
    const std::string token = login["authorization"];
    const std::int64_t userId = login["user_id"];
    std::string tenCents = PostMoney(userId, 0.1);
    std::string twentyCents = PostMoney(userId, 0.2);

    auto list = Call("message/list", {}, token);
    ASSERT_EQ(list["data"].size(), 2u);
    EXPECT_EQ(list["data"][0]["items"][0]["amount"].dump(), "0.1");
    EXPECT_EQ(list["data"][1]["items"][0]["amount"].dump(), "0.2");

    Call("message/mark", {{"message_id", tenCents}}, token);
    auto result = Send("message/mark", {{"message_id", twentyCents}}, token);
    ASSERT_TRUE(result);
    // The text itself, not a parse of it: exactly 0.3, not 0.30000000000000004.
    const std::string money = "\"money\":0.3";
    auto at = result->body.find(money);
    ASSERT_NE(at, std::string::npos) << result->body;
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(result->body[at + money.size()]))) << result->body;
    EXPECT_EQ(PlayerState(userId)["balance"]["money_cents"], 30);
}

TEST_F(MoneyOnTheWire, AnAccountStoredWithDecimalMoneyKeepsItsBalanceAndIsConvertedOnce) {
    auto login = Guest();
    const std::string token = login["authorization"];
    const std::int64_t userId = login["user_id"];
    // The state as an earlier server kept it: money as a decimal number.
    Account account;
    storage_->Read([&](StorageReader& snapshot) { account = *snapshot.FindAccount(userId); });
    json state = json::parse(account.state);
    state["balance"] = {{"money", 1.15}, {"chips", 900}, {"bonus_money", 0.0}};
    account.state = state.dump();
    storage_->Write([&](StorageWriter& writer) { writer.UpdateAccount(account); });

    Advance(1);
    auto relogin = Call("user/auto_login", {{"language", "en"}}, token);
    ASSERT_EQ(relogin["code"], 0) << relogin.dump();
    EXPECT_EQ(relogin["data"]["balance"]["money"].dump(), "1.15");
    EXPECT_EQ(relogin["data"]["balance"]["chips"], 900);
    json stored = PlayerState(userId)["balance"];
    EXPECT_EQ(stored, (json{{"money_cents", 115}, {"chips", 900}, {"bonus_money_cents", 0}}));
}

TEST_F(MoneyOnTheWire, AMessageWithFractionsOfACentOrOfAChipIsRefused) {
    const std::int64_t userId = Guest()["user_id"];
    for (const json& item : {json{{"type", 1}, {"amount", 0.125}}, json{{"type", 2}, {"amount", 1.5}}}) {
        auto posted = Admin("message", {{"user_id", userId}, {"type", "web_cash"}, {"items", {item}}});
        EXPECT_EQ(posted["code"], 1003) << item.dump();
        EXPECT_NE(posted.value("message", "").find("whole"), std::string::npos) << posted.dump();
    }
}

}  // namespace
}  // namespace gameserver::test
