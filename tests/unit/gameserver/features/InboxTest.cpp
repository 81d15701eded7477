/*
 * Covers the way of an inbox message from the operator's admin call, through the player's list, to
 * message/mark, which pays it out. The balance and slot plan in the answer are compared with the
 * state before, to show that a message pays its own player exactly once. Bad ids, foreign messages
 * and malformed types must be refused.
 */
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using InboxMessages = ServerFixture;

TEST_F(InboxMessages, MarkPaysOnceEvenWhenRepeated) {
    auto login = Guest();
    std::string token = login["authorization"];
    std::int64_t userId = login["user_id"];
    auto posted =
        Admin("message", {{"user_id", userId},
                          {"type", "web_cash"},
                          {"items", {{{"type", 2}, {"amount", 500}}, {{"type", 1}, {"amount", 1.5}}}}});
    ASSERT_EQ(posted["code"], 0) << posted.dump();
    std::string id = posted["data"]["message_id"];

    auto list = Call("message/list", {}, token);
    ASSERT_EQ(list["code"], 0);
    ASSERT_EQ(list["data"].size(), 1u);
    EXPECT_EQ(list["data"][0]["id"], id);
    EXPECT_EQ(list["data"][0]["type"], "web_cash");
    EXPECT_EQ(list["data"][0]["items"].size(), 2u);

    std::map<std::string, std::string> params = {{"message_id", id}};
    auto common = CommonParams(Now());
    params.insert(common.begin(), common.end());
    // The request is signed by hand so that the very same one can be sent twice. The signature
    // goes in last, since it covers the other parameters.
    params["signature"] = Signature::Compute(params, token, server_->AuthKey());
    auto mark = SendSigned("message/mark", params, token);
    auto replay = SendSigned("message/mark", params, token);
    ASSERT_TRUE(mark);
    ASSERT_TRUE(replay);
    // A replay must get the first answer byte for byte, not a new one.
    EXPECT_EQ(mark->body, replay->body);
    auto answer = json::parse(mark->body);
    ASSERT_EQ(answer["code"], 0);
    // A guest starts with 1000 chips and the item of type 2 adds 500. The item of type 1 goes to
    // money.
    EXPECT_EQ(answer["data"]["balance"]["chips"], 1500);
    EXPECT_DOUBLE_EQ(answer["data"]["balance"]["money"].get<double>(), 1.5);
    EXPECT_TRUE(answer["data"].contains("cash_info"));
    EXPECT_TRUE(answer["data"].contains("other_ad_info"));
    // This message granted no rounds, so the answer brings no new slot plan.
    EXPECT_FALSE(answer["data"].contains("slots_info"));

    // A later, new mark of the same message pays nothing more.
    Advance(10);
    auto again = Call("message/mark", {{"message_id", id}}, token);
    EXPECT_EQ(again["data"]["balance"]["chips"], 1500);
    EXPECT_EQ(PlayerState(userId)["balance"]["chips"], 1500);
    // A marked message disappears from the list.
    EXPECT_TRUE(Call("message/list", {}, token)["data"].empty());
}

TEST_F(InboxMessages, TaskMessageGrantsRoundsWithTheSlotPlan) {
    auto login = Guest();
    std::string token = login["authorization"];
    int before = 0;
    // The rounds left are summed over all themes, because the test does not care which theme
    // receives the five new ones.
    for (const auto& r : login["slots_info"]["status"])
        before += r.get<int>();
    auto posted =
        Admin("message", {{"user_id", login["user_id"]}, {"type", "tapjoy_task"}, {"data", {{"slots", 5}}}});
    auto mark = Call("message/mark", {{"message_id", posted["data"]["message_id"]}}, token);
    ASSERT_EQ(mark["code"], 0);
    const json& slots = mark["data"]["slots_info"];
    int after = 0;
    for (const auto& r : slots["status"])
        after += r.get<int>();
    EXPECT_EQ(after, before + 5);
    // Every round left needs a reward prepared in the plan; spare rewards are allowed.
    EXPECT_GE(slots["rewards"].size(), static_cast<std::size_t>(after));
    EXPECT_EQ(slots["sync_times"], -1);
}

TEST_F(InboxMessages, OtherPlayersMessagesAndBadIdsAreRefused) {
    auto owner = Guest();
    auto other = Guest();
    auto posted =
        Admin("message", {{"user_id", owner["user_id"]}, {"type", "web_cash"}, {"items", json::array()}});
    // The id is valid but belongs to another player, which gives 1006, unlike the 1003 for a
    // malformed or missing id.
    EXPECT_EQ(
        Call("message/mark", {{"message_id", posted["data"]["message_id"]}}, other["authorization"])["code"],
        1006);
    EXPECT_EQ(Call("message/mark", {{"message_id", "12x"}}, owner["authorization"])["code"], 1003);
    EXPECT_EQ(Call("message/mark", {}, owner["authorization"])["code"], 1003);
    EXPECT_EQ(Admin("message", {{"user_id", owner["user_id"]}, {"type", "Bad Type"}})["code"], 1003);
}

}  // namespace
}  // namespace gameserver::test
