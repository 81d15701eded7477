/*
 * Maps sample payloads into the game's server records and back, to hold their key names, defaults
 * and stored text in place. Most samples are cut from one login file, which is parsed once and
 * then shared read-only; tests that need a damaged payload change a copy. ExpectExactRoundTrip
 * does the common work: map, write back, compare without regard to key order. The persisted
 * records are checked against exact text instead, so there the order of keys counts too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/server/GameToolJson.h"
#include "game/server/RecordsCash.h"
#include "game/server/RecordsCommon.h"
#include "game/server/RecordsConfig.h"
#include "game/server/RecordsGames.h"
#include "game/server/RecordsLogin.h"
#include "game/server/RecordsSlots.h"
#include "game/server/RecordsSync.h"
#include "support/LogCapture.h"

namespace {

using game::JsonValue;
namespace GameTool = game::GameTool;

// The path starts from this source file, so the working directory does not matter, but the source
// tree has to be present when the test runs. A file that cannot be opened gives an empty string
// here, and the trouble only shows when the caller parses it.
std::string ReadDataFile(const std::string& name) {
    auto path = std::filesystem::path(__FILE__).parent_path() / "data" / name;
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A login payload that carries every field of every sub-record.
const JsonValue& FullLogin() {
    // Parsed on the first call and kept for the whole run. Callers get a const reference, so one
    // test cannot alter the sample for the next.
    static const JsonValue login = JsonValue::parse(ReadDataFile("login_full.json"));
    return login;
}

// Key order is not part of the wire form, so compare as unordered objects.
nlohmann::json Unordered(const JsonValue& value) {
    // Parsing into nlohmann::json sorts the keys of each object, which removes their order; the
    // order inside lists still counts. Numbers compare by value, so 25 equals 25.0.
    return nlohmann::json::parse(value.dump());
}

// The sample holds every field of T: mapping it and writing it back must give
// the same JSON, so every wire name on either side matches.
template <class T>
void ExpectExactRoundTrip(const JsonValue& sample) {
    // Unknown keys are ignored on reading, so a misspelt field still passes this step. The
    // comparison below reveals it: the sample's key is missing from the output and the misspelt
    // one appears with its default.
    auto record = GameTool::JsonDataToObject<T>(sample);
    ASSERT_TRUE(record) << T::RecordName;
    EXPECT_EQ(Unordered(GameTool::ObjectToJsonData(*record)), Unordered(sample)) << T::RecordName;
}

TEST(LoginRecord, FullSampleMapsEveryKeyOntoAField) {
    ExpectExactRoundTrip<game::LoginResponce>(FullLogin());
}

TEST(LoginRecord, FullSampleValuesLandInTheirSubRecords) {
    // The round trip compares JSON with JSON; this test reads the C++ members instead, reaching
    // into nested records and lists.
    auto login = GameTool::JsonDataToObject<game::LoginResponce>(FullLogin());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->user_id, 100234);
    EXPECT_EQ(login->is_organic, -1);
    // GetMoney adds bonus_money to money. Writing the expected value as the same sum gives it the
    // same rounding, which the exact comparison needs.
    EXPECT_EQ(login->balance.GetMoney(), 12.34 + 0.5);
    EXPECT_EQ(login->abtest_tags.kelo_compete, "A");
    EXPECT_EQ(login->abtest_tags.money_box, "X");
    // Checked first because the next line reads index 11, the last of the twelve.
    ASSERT_EQ(login->slots_info.status.size(), 12U);
    EXPECT_EQ(login->slots_info.status[11], 6);
    EXPECT_EQ(login->slots_info.count_down[1], 1767003600LL);
    // Exact comparison works for this and the other fractions with an F suffix, since 0.5, 980.25
    // and 0.75 have exact binary forms.
    EXPECT_EQ(login->slots_info.rewards[1].multiple.amount, 0.5F);
    EXPECT_EQ(login->slots_info.money_box_info.total, 980.25F);
    EXPECT_EQ(login->map_info.routes[1].route.walk, 9);
    EXPECT_EQ(login->map_info.box_reward_new.amount, 0.75F);
    EXPECT_EQ(login->promotion_slots.line_info[0].line_data[0].line, "1-1-1");
    EXPECT_EQ(login->weekly_lotto_info.current.randoms[1].lucky, 1);
    EXPECT_EQ(login->lotto_info.result.result.commons[2], 21);
    // Text outside ASCII has to arrive unchanged.
    EXPECT_EQ(login->raffle_info[0].rewards.desc_in, "नया फ़ोन");
    EXPECT_EQ(login->cash_info[0].need, 100);
    // This field keeps its JSON unmapped, so it is compared with a parsed value and not with a
    // record.
    EXPECT_EQ(login->notification[0].value, JsonValue::parse(R"({"theme":3})"));
    EXPECT_EQ(login->upi.account, "player@upi");
}

TEST(LoginRecord, MissingSubRecordsReadAsEmpty) {
    // A copy, because FullLogin hands out the shared sample and erase changes its object.
    JsonValue payload = FullLogin();
    payload.erase("slots_info");
    payload.erase("lotto_info");
    auto login = GameTool::JsonDataToObject<game::LoginResponce>(payload);
    ASSERT_TRUE(login);
    // An absent sub-record equals a freshly built one, so code that reads it meets empty lists and
    // default numbers.
    EXPECT_EQ(login->slots_info, game::SlotsInfo{});
    EXPECT_TRUE(login->slots_info.rewards.empty());
    EXPECT_EQ(login->slots_info.sync_times, 0);
    EXPECT_EQ(login->lotto_info, game::LottoInfo{});
    // The two missing parts must not cost the login its other fields.
    EXPECT_EQ(login->user_id, 100234);
}

// A ticket without "lucky" is no ticket: the validity checks of the lotto
// screens rely on -1, and a missing key keeps the record's own default.
TEST(LottoRecords, TicketWithoutLuckyNumberReadsAsNoTicket) {
    // Checks the default on a ticket built in code, before the mapping is involved.
    EXPECT_EQ(game::LottoTicketsItem{}.lucky, -1);
    auto ticket = GameTool::JsonDataToObject<game::LottoTicketsItem>(JsonValue::parse(R"({"commons":[1,2,3,4,5]})"));
    ASSERT_TRUE(ticket);
    EXPECT_EQ(ticket->lucky, -1);
    EXPECT_EQ(ticket->commons, (std::vector<int>{1, 2, 3, 4, 5}));

    // The same default has to hold one level deeper: for a ticket created as a list element, and
    // for a ticket whose key is absent from an empty "result" object.
    auto info = GameTool::JsonDataToObject<game::LottoInfo>(
        JsonValue::parse(R"({"current":{"choose":[{"commons":[7,8,9,10,11]}]},"result":{}})"));
    ASSERT_TRUE(info);
    ASSERT_EQ(info->current.choose.size(), 1U);
    EXPECT_EQ(info->current.choose[0].lucky, -1);
    EXPECT_EQ(info->result.result.lucky, -1);  // no draw result yet
}

TEST(LoginRecord, ValueOfTheWrongKindDeepInsideYieldsNoRecord) {
    JsonValue payload = FullLogin();
    // One text in place of a number, three levels down, is enough to reject the whole login; no
    // half-filled record comes back.
    payload["slots_info"]["rewards"][0]["amount"] = "250";
    testsupport::LogCapture log;
    EXPECT_FALSE(GameTool::JsonDataToObject<game::LoginResponce>(payload));
    ASSERT_EQ(log.Lines().size(), 2U);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix
    // without spelling out the long JSON behind it.
    EXPECT_EQ(log.Lines()[0].rfind(">>>>>json转model失败: {", 0), 0U);
    EXPECT_EQ(log.Lines()[0].find("test-token-not-a-secret"), std::string::npos);  // the token is masked
    EXPECT_EQ(log.Lines()[1],
              ">>>>>json field: slots_info.rewards[0].amount: expected a number, found String");
}

TEST(PayloadRecords, EachMapsItsFullSampleExactly) {
    // Sub-records of the login sample are reused as parts of the other payloads, so a field added
    // to one of them needs adding only once, in the data file.
    const JsonValue& login = FullLogin();
    // A braced list whose elements are all pairs starting with a string becomes a JSON object. The
    // slots_info part travels under the key "info" in this payload.
    ExpectExactRoundTrip<game::SyncServerData>(
        {{"balance", login["balance"]}, {"info", login["slots_info"]}, {"item_info", login["item_info"]}});
    ExpectExactRoundTrip<game::SyncCashInfo>({{"balance", login["balance"]},
                                              {"cash_info", login["cash_info"]},
                                              {"other_ad_info", login["other_ad_info"]},
                                              {"pop_info", login["pop_info"]},
                                              {"this_card_left_num", 2},
                                              {"lotto_item", login["lotto_item"]},
                                              {"fruit_info", login["fruit_info"]},
                                              {"money_box_info", login["money_box_info"]},
                                              {"upi", login["upi"]}});
    // Holds both the current lotto state and the two histories, next to the balance.
    ExpectExactRoundTrip<game::LottoResponce>({{"lotto_info", login["lotto_info"]},
                                               {"weekly_lotto_info", login["weekly_lotto_info"]},
                                               {"balance", login["balance"]},
                                               {"weekly_choose_chance", 1},
                                               {"lotto_item", login["lotto_item"]},
                                               {"lotto_history", login["lotto_history"]},
                                               {"weekly_lotto_history", login["weekly_lotto_history"]}});
    ExpectExactRoundTrip<game::RaffleAdResponce>({{"raffle_info", login["raffle_info"]},
                                                  {"balance", login["balance"]},
                                                  {"left_ad_times", 3},
                                                  {"max_ad_times", 10},
                                                  {"recover_slots_id", 4},
                                                  {"slots_info", login["slots_info"]}});
    // Used twice below, directly under "info" and again inside "exist", so both places must accept
    // the same record.
    JsonValue facebook = {
        {"business_id", "fb-77"}, {"name", "Ana"}, {"picture", "https://img.example.test/a.png"}};
    ExpectExactRoundTrip<game::BindFaceBookResponce>(
        {{"bind", 0},
         {"info", facebook},
         {"exist",
          {{"user_id", 55}, {"info", facebook}, {"authorization", "other"}, {"balance", login["balance"]}}},
         {"balance", login["balance"]}});
    ExpectExactRoundTrip<game::RaffleHistoryResponce>(JsonValue::parse(
        R"({"data":[{"date":"2026-12-20","name":"Phone","lucky_user_name":"Rina","lucky_picture":"p.png",)"
        R"("rewards_url":"r.png"}]})"));
    // The user_id is a text here, "1002**", while the login record has a number under the same
    // key; jackpot is a text as well.
    ExpectExactRoundTrip<game::TickInfo>(
        JsonValue::parse(R"({"user_id":"1002**","theme":5,"jackpot":"25000"})"));
}

TEST(ConfigRecord, FullSampleMapsExactly) {
    // One block of units for all four ad entries. C, E and F are empty and must be written back as
    // empty lists, not dropped.
    JsonValue units = JsonValue::parse(
        R"({"custom":{"country":"IN","A":["u1","u2"],"B":["u3"],"C":[],"D":["u4"],"E":[],"F":[],"X":["u5"]}})");
    JsonValue config = JsonValue::parse(R"({
        "slots_configs": [{"id": 1, "jackpot": 25}, {"id": 12, "jackpot": 50}],
        "refresh": {"login": [1766966400, 1767052800]},
        "game_message": [{"id": 1, "type": "tips", "message": "Welcome"}],
        "buy_slots_price": {"money": 0.5, "chips": 20000, "bonus_money": 0.0},
        "lands": [{"id": 1, "type": 2, "amount": 500.0}],
        "span_max_configs": [{"type": 1, "max": 3}],
        "bind_facebook_reward": {"id": 0, "type": 2, "amount": 10000.0},
        "system_name_picture": [{"name": "Budi", "picture": "https://img.example.test/b.png"}],
        "question_configs": [{"order": 1, "type": 2, "amount": 100.0}],
        "multiple_configs": [{"order": 2, "type": 0, "amount": 1.5}],
        "cash": [{"id": 1, "name": "Card", "out_type": 1, "out_amount": 10, "in_type": 2, "in_amount": 100000,
                  "amount": 1, "rank": 1, "currency": "INR", "exchange_all": 0, "icon": "card_1"}],
        "fruit_configs": [{"name": "apple", "order": 1}],
        "fruit_reward_configs": {"line_reward": [{"type": 2, "amount": 300.0}], "num_reward": [{"type": 1, "amount": 0.25}]},
        "language_configs": {"language_switch": 1},
        "other_configs": {"count_down_num": 4}
    })");
    // Added after parsing, so the four entries hold equal copies of the same block.
    config["ad_unit"] = {{"video", units}, {"inter", units}, {"max_video", units}, {"max_inter", units}};
    ExpectExactRoundTrip<game::APIConfigData>(config);

    // The configuration sits under "Data" with a capital D; keys match by exact case, so "data"
    // would be ignored and leave the configuration at its defaults.
    JsonValue envelope = {{"code", 0},
                          {"time", 1766999000},
                          {"message", ""},
                          {"notification", JsonValue::array()},
                          {"Data", config}};
    ExpectExactRoundTrip<game::ConfigResponce>(envelope);
}

TEST(BalanceRecord, MoneyAndValidity) {
    // Validity looks at money and chips separately, not at the total. In the third row -0.01 + 1.0
    // gives a positive 0.99, yet the negative money makes the balance invalid; in the last row the
    // chips of -1 do. Zero is still valid.
    const struct {
        double money;
        int chips;
        double bonus;
        double total;
        bool valid;
    } cases[] = {
        {1.25, 10, 0.5, 1.75, true},
        {0.0, 0, 0.0, 0.0, true},
        {-0.01, 10, 1.0, 0.99, false},
        {5.0, -1, 0.0, 5.0, false},
    };
    for (const auto& c : cases) {
        game::BalanceData balance{.money = c.money, .chips = c.chips, .bonus_money = c.bonus};
        // Tolerates the rounding of the addition, as in -0.01 + 1.0.
        EXPECT_DOUBLE_EQ(balance.GetMoney(), c.total);
        EXPECT_EQ(balance.IsValid(), c.valid) << c.money << " " << c.chips;
    }
}

// The currency index picks icons and effects from tables in this order.
static_assert(static_cast<int>(game::CurrencyType::chips) == 0);
// Reordering the enumerators or inserting one between them stops the build here, before an index
// can select the wrong table entry.
static_assert(static_cast<int>(game::CurrencyType::money) == 1);
static_assert(static_cast<int>(game::CurrencyType::slots) == 2);
static_assert(static_cast<int>(game::CurrencyType::card) == 3);
// Comes last, so its value is the number of real currencies: four, with indices 0 to 3.
static_assert(static_cast<int>(game::CurrencyType::count) == 4);

TEST(RewardRecords, TheWireTypeCodesReadAsTheirRewardKinds) {
    // These codes are not CurrencyType values: chips are 2 on the wire but 0 in that enum, while
    // money is 1 in both. A plain cast between the two would turn chips into slots.
    auto money = GameTool::JsonToObject<game::RewardItem>(R"({"order":1,"type":1,"amount":2.5})");
    auto chips = GameTool::JsonToObject<game::RewardItem>(R"({"order":8,"type":2,"amount":5000})");
    ASSERT_TRUE(money && chips);
    EXPECT_EQ(money->type, game::RewardKind::money);
    EXPECT_FLOAT_EQ(money->amount, 2.5f);
    EXPECT_EQ(chips->type, game::RewardKind::chips);
    EXPECT_EQ(chips->order, 8);
    // The way back: the kind must be written as its number, 2, and not as a name.
    game::RewardItem written;
    written.type = game::RewardKind::chips;
    EXPECT_EQ(JsonValue::parse(GameTool::ObjectToJson(written)).at("type"), 2);
}

TEST(PersistedRecords, EmptySyncQueueTextAndDefaults) {
    game::ServerSyncData fresh;
    EXPECT_EQ(fresh.cache.id, 0);           // the batch being filled starts at 0
    EXPECT_EQ(game::SycnDataItem{}.id, 1);  // a new batch elsewhere starts at 1
    // The odd spelling "sycnDataItems" is part of the stored text. Renaming the field would make
    // the reader skip that key as unknown, and queued batches in existing text would read as an
    // empty list.
    EXPECT_EQ(
        GameTool::ObjectToJson(fresh),
        R"({"BeginIndex":0,"EndIndex":0,"sycnDataItems":[],"cache":{"id":0,"data":[],"multiple_info":[]},)"
        R"("lastTheme":0,"lastStatus":0})");
    // An empty object has to read as a fresh queue, with no key required.
    auto fromEmptyObject = GameTool::JsonToObject<game::ServerSyncData>("{}");
    ASSERT_TRUE(fromEmptyObject);
    EXPECT_EQ(*fromEmptyObject, fresh);
}

TEST(PersistedRecords, SyncQueueRoundTripKeepsNullNetworks) {
    game::ServerSyncData sync;
    sync.BeginIndex = 5;
    sync.EndIndex = 5;
    game::SycnDataItem sent;
    sent.id = 5;
    sent.data = {3, 3};
    // The first entry leaves both optionals empty, the second fills them, so null and text stand
    // side by side in one list.
    sent.multiple_info = {{}, {.network_name = "max", .network_id = "12"}};
    sync.sycnDataItems.push_back(sent);
    sync.cache.id = 6;
    sync.cache.data = {4};
    sync.cache.multiple_info = {{}};

    std::string text = GameTool::ObjectToJson(sync);
    // Looks for the batch inside the longer text. The empty optionals must appear as explicit
    // nulls.
    EXPECT_NE(text.find(R"({"id":5,"data":[3,3],"multiple_info":[{"network_name":null,"network_id":null},)"
                        R"({"network_name":"max","network_id":"12"}]})"),
              std::string::npos)
        << text;
    auto back = GameTool::JsonToObject<game::ServerSyncData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sync);
    // A null comes back as no value, which differs from a name that is present but empty.
    EXPECT_FALSE(back->sycnDataItems[0].multiple_info[0].network_name.has_value());
}

TEST(PersistedRecords, DiceCacheTextAndRoundTrip) {
    game::SyncDiceData dice;
    dice.diceCache = {{.step_index = 1, .step_walk = 4}, {.step_index = 2, .step_walk = 9}};
    // network_worth is a text, so its digits are stored exactly as given and never pass through a
    // float.
    dice.diceAdCache.dice_ad = {
        {.step_index = 2, .network_id = "n1", .network_name = "max", .network_worth = "0.0123"}};
    std::string text = GameTool::ObjectToJson(dice);
    // Fixes key names and order of the stored form; the check after it proves that the same text
    // can be read again.
    EXPECT_EQ(text, R"({"diceCache":[{"step_index":1,"step_walk":4},{"step_index":2,"step_walk":9}],)"
                    R"("diceAdCache":{"dice_ad":[{"step_index":2,"network_id":"n1","network_name":"max",)"
                    R"("network_worth":"0.0123"}]}})");
    auto back = GameTool::JsonToObject<game::SyncDiceData>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, dice);
}

TEST(PersistedRecords, LottoGuideRoundTrip) {
    game::LottoGuideData guide{.guide = {1, 1, 0}};
    // Writing and reading are tested against the same literal, so both directions agree on one
    // stored form.
    EXPECT_EQ(GameTool::ObjectToJson(guide), R"({"guide":[1,1,0]})");
    auto back = GameTool::JsonToObject<game::LottoGuideData>(R"({"guide":[1,1,0]})");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, guide);
}

}  // namespace
