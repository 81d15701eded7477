/*
 * Tests the ways to log in and what the player gets back. A guest login must return a complete
 * record whose slot plan agrees with itself, and later tests reuse its token or account for
 * automatic, next-day and password logins. Token expiry and the change of day are reached by
 * moving the test clock with Advance, so the order of calls around it matters.
 */
#include <numeric>

#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using Login = ServerFixture;

// Uses EXPECT, so one run reports all missing keys, with where naming the record that lacks them.
void ExpectKeys(const json& record, std::initializer_list<const char*> keys, const std::string& where) {
    for (const char* key : keys)
        EXPECT_TRUE(record.contains(key)) << where << " lacks " << key;
}

TEST_F(Login, GuestGetsACompleteRecord) {
    auto login = Guest();
    ExpectKeys(login,
               {"user_id",
                "authorization",
                "country",
                "country_code",
                "date",
                "email",
                "email_validate",
                "head_index",
                "name",
                "show_guide",
                "balance",
                "sign_today",
                "have_charge",
                "user_create_time",
                "is_organic",
                "organic_media_source",
                "sign_info",
                "abtest_tags",
                "slots_info",
                "item_info",
                "map_info",
                "promotion_slots",
                "facebook",
                "raffle_info",
                "cash_info",
                "other_ad_info",
                "left_ad_times",
                "max_ad_times",
                "isEU",
                "lotto_info",
                "weekly_lotto_info",
                "weekly_choose_chance",
                "weekly_chance_over_timestamp",
                "lotto_history",
                "weekly_lotto_history",
                "lotto_item",
                "new_life_ad",
                "pop_info",
                "fruit_info",
                "money_box_info",
                "upi"},
               "login");
    ExpectKeys(login["balance"], {"money", "chips", "bonus_money"}, "balance");
    EXPECT_EQ(login["balance"]["chips"], 1000);
    EXPECT_FALSE(login["authorization"].get<std::string>().empty());
    EXPECT_EQ(login["country"], "US");
    EXPECT_EQ(login["sign_info"], "1");
    EXPECT_LT(login["map_info"]["seed"].get<int>(), 0);
    EXPECT_EQ(login["promotion_slots"]["current_level"], 1);
    EXPECT_EQ(login["promotion_slots"]["left_times"], 3);
    EXPECT_EQ(login["promotion_slots"]["play_promotion_slots"], 0);
    EXPECT_EQ(login["abtest_tags"].size(), 21u);
    // The groups are the letters A to F and X, the same set that ConfigsTest looks up in the ad
    // units.
    for (const auto& [tag, group] : login["abtest_tags"].items()) {
        EXPECT_NE(std::string("ABCDEFX").find(group.get<std::string>()), std::string::npos) << tag;
    }
}

TEST_F(Login, GuestSlotPlanIsCoherent) {
    const json slots = Guest()["slots_info"];
    ExpectKeys(
        slots,
        {"timestamp", "rewards", "status", "jackpot", "span_reward", "left_add_slots_times", "sync_times",
         "new_user_reward_iphone", "new_user_force", "total_play_slots", "total_play_span", "dice",
         "dice_rate", "status_extra", "count_down", "fruit_info", "money_box_info"},
        "slots_info");
    // The loops below index these lists by theme, so a wrong size has to end the test here.
    ASSERT_EQ(slots["status"].size(), 12u);
    ASSERT_EQ(slots["status_extra"].size(), 12u);
    ASSERT_EQ(slots["count_down"].size(), 12u);
    EXPECT_EQ(slots["sync_times"], -1);
    // A new player is offered the new player's item and led into the first visit.
    EXPECT_EQ(slots["new_user_reward_iphone"], 0);
    EXPECT_EQ(slots["new_user_force"], 0);
    int rounds = 0;
    int openThemes = 0;
    for (std::size_t i = 0; i < 12; ++i) {
        int left = slots["status"][i];
        rounds += left;
        // A theme counts as open while it has at least one round left.
        openThemes += left > 0 ? 1 : 0;
        // A locked theme carries the time it opens; an open one none.
        if (left == 0) {
            EXPECT_GT(slots["count_down"][i].get<std::int64_t>(), Now()) << i;
        }
    }
    EXPECT_GT(openThemes, 0);
    // Every round left must find a prepared reward. The list may be longer, but never shorter.
    EXPECT_GE(slots["rewards"].size(), static_cast<std::size_t>(rounds));
    // There must be one entry for each open theme and one more.
    EXPECT_GE(slots["span_reward"].size(), static_cast<std::size_t>(openThemes + 1));
    for (const auto& appointment : slots["jackpot"]) {
        int theme = appointment["theme"];
        // Themes are numbered from 1 but status is indexed from 0. The bounds are asserted because
        // theme - 1 is used as an index right after.
        ASSERT_GE(theme, 1);
        ASSERT_LE(theme, 12);
        int left = slots["status"][static_cast<std::size_t>(theme - 1)];
        // With a time of 2 the appointment fires when 6 - 2 = 4 rounds are left, so the theme
        // needs at least 4 rounds now. With fewer, that point would already have passed and the
        // jackpot could not fire.
        int paidAt = 6 - appointment["time"].get<int>();  // rounds left when it fires
        EXPECT_GE(paidAt, 1);
        EXPECT_LE(paidAt, left);
    }
    for (const auto& reward : slots["rewards"])
        ExpectKeys(reward, {"order", "type", "amount", "dice_rate", "multiple"}, "reward");
    EXPECT_GT(slots["timestamp"].get<std::int64_t>(), Now());
}

TEST_F(Login, CountryFollowsTheDeviceLanguage) {
    EXPECT_EQ(Guest({{"language", "pt_BR"}})["country"], "BR");
    // The other two languages name a region after the underscore. This one has none, so the
    // country must follow from the language itself.
    EXPECT_EQ(Guest({{"language", "in"}})["country"], "ID");
    auto india = Guest({{"language", "hi_IN"}});
    EXPECT_EQ(india["country"], "IN");
    EXPECT_EQ(india["country_code"], 91);
}

TEST_F(Login, AutoLoginIssuesAFreshTokenAndOldOnesStayValid) {
    std::string first = Guest()["authorization"];
    auto again = Call("user/auto_login", {}, first);
    ASSERT_EQ(again["code"], 0);
    std::string second = again["data"]["authorization"];
    EXPECT_NE(second, first);
    // Issuing the second token must not revoke the first.
    EXPECT_EQ(Call("configs", {}, first)["code"], 0);
    EXPECT_EQ(Call("configs", {}, second)["code"], 0);
}

TEST_F(Login, ExpiredTokenGets1100) {
    std::string token = Guest()["authorization"];
    // Tokens last 30 days, or 2592000 seconds. This stops 10 seconds before the end, and the next
    // step of 20 lands 10 seconds after it. The successful call in between must not extend the
    // lifetime.
    Advance(30 * 86400 - 10);
    EXPECT_EQ(Call("configs", {}, token)["code"], 0);
    Advance(20);
    EXPECT_EQ(Call("user/auto_login", {}, token)["code"], 1100);
}

TEST_F(Login, UnknownOrExpiredByOperatorTokenGets1100) {
    auto login = Guest();
    EXPECT_EQ(Call("message/list", {}, "not-a-token")["code"], 1100);
    // The guest has logged in once, so exactly one token is there to expire.
    EXPECT_EQ(Admin("expire_token", {{"user_id", login["user_id"]}})["data"]["expired"], 1);
    EXPECT_EQ(Call("message/list", {}, login["authorization"])["code"], 1100);
}

TEST_F(Login, AccountLoginWithUnknownCredentialsGets1109) {
    auto login = Guest();
    // Credentials are attached to the existing guest, which is why the login at the end must
    // return the same user_id.
    auto credentials =
        Admin("credentials", {{"user_id", login["user_id"]}, {"email", "a@b.c"}, {"password", "secret1"}});
    ASSERT_EQ(credentials["code"], 0);
    EXPECT_EQ(Call("user/login", {{"email", "x@y.z"}, {"password", "secret1"}})["code"], 1109);
    // A wrong password gets the same code as an unknown address, so the answer does not tell which
    // of the two was wrong.
    EXPECT_EQ(Call("user/login", {{"email", "a@b.c"}, {"password", "wrong!"}})["code"], 1109);
    auto ok = Call("user/login", {{"email", "a@b.c"}, {"password", "secret1"}});
    ASSERT_EQ(ok["code"], 0);
    EXPECT_EQ(ok["data"]["user_id"], login["user_id"]);
}

TEST_F(Login, PassDayLoginCountsANewDay) {
    auto login = Guest();
    std::string token = login["authorization"];
    Advance(86400);
    auto passDay = Call("user/auto_login_passday", {}, token);
    ASSERT_EQ(passDay["code"], 0);
    // The first login gave "1", and the login a day later adds another digit.
    EXPECT_EQ(passDay["data"]["sign_info"], "11");
    EXPECT_EQ(passDay["data"]["weekly_choose_chance"], 0);
    EXPECT_EQ(passDay["data"]["promotion_slots"]["play_promotion_slots"], 0);
}

TEST_F(Login, LongDeviceTextsAreCutBetweenCharacters) {
    const std::string e = "\xC3\xA9";  // two bytes of one character
    // Logs in a new guest with the given texts and returns what the server stored, since the cut
    // shows up in the stored state.
    auto state = [this](std::map<std::string, std::string> params) {
        std::int64_t userId = Guest(std::move(params))["user_id"];
        return PlayerState(userId);
    };
    // 63 + 2 = 65 bytes is one too many, and cutting at 64 would leave half a character, so the
    // whole character goes and 63 bytes remain.
    auto timezoneCut = state({{"timezone", std::string(63, 'z') + e}});
    EXPECT_EQ(timezoneCut["timezone"], std::string(63, 'z')) << "64 bytes would split the last character";
    // 62 + 2 = 64 bytes fits exactly and must stay whole.
    auto timezoneKept = state({{"timezone", std::string(62, 'z') + e}});
    EXPECT_EQ(timezoneKept["timezone"], std::string(62, 'z') + e);
    // 31 + 2 = 33 bytes come back as 31, again without half a character.
    auto language = state({{"language", std::string(31, 'l') + e}});
    EXPECT_EQ(language["language"], std::string(31, 'l'));
    // The rule also holds for a text inside the device_info JSON, where 127 + 2 = 129 bytes are
    // cut to 127.
    auto device = state({{"device_info", json{{"name", std::string(127, 'n') + e}, {"os", "x"}}.dump()}});
    EXPECT_EQ(device["device_info"]["name"], std::string(127, 'n'));
}

}  // namespace
}  // namespace gameserver::test
