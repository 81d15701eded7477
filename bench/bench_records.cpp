// Client-side cost of mapping the login payload: a full slot plan for the 12
// themes with reward queues of 50 entries, a dice board, the blitz state,
// lotto, raffles and cash cards.
#include <benchmark/benchmark.h>

#include <string>

#include "game/server/GameToolJson.h"
#include "game/server/JsonCheck.h"
#include "game/server/RecordsLogin.h"

namespace {

// Everything follows from i, so each run builds the same payload. Even i gives type 1 with 0 to
// 1500 in steps of 250, odd i gives type 2 with 0 to 0.2 in steps of 0.05. For example, i = 3
// gives order 4, type 2, amount 0.15 and dice_rate 21 % 20 = 1. Zero amounts occur too, as at i =
// 0 and i = 5.
game::RewardItem Reward(int i) {
    return {.order = 1 + i % 10,
            .type = 1 + i % 2,
            .amount = i % 2 == 0 ? 250.0F * static_cast<float>(i % 7) : 0.05F * static_cast<float>(i % 5),
            .dice_rate = (i * 7) % 20,
            .multiple = {.order = 1 + i % 10, .type = 1 + i % 2, .amount = 2.0F}};
}

game::LottoInfo Lotto() {
    game::LottoInfo lotto;
    lotto.current = {
        .end_at = "23:59:59", .end_timestamp = 1767052799, .date = "2026-12-22", .choose = {}, .randoms = {}};
    // Each pass shifts both picks by one while the five commons stay seven apart: i = 4 gives
    // choose 5, 12, 19, 26, 33 with lucky 4, and randoms 6, 13, 20, 27, 34 with lucky 5.
    for (int i = 0; i < 5; ++i) {
        lotto.current.choose.push_back({.commons = {1 + i, 8 + i, 15 + i, 22 + i, 29 + i}, .lucky = i});
        lotto.current.randoms.push_back({.commons = {2 + i, 9 + i, 16 + i, 23 + i, 30 + i}, .lucky = i + 1});
    }
    // Copied after the loop has filled the list; taken earlier, the result would hold no picks.
    // The same holds for last_day_random_numbers below.
    lotto.result.choose = lotto.current.choose;
    lotto.result.result = {.commons = {3, 10, 17, 24, 31}, .lucky = 4};
    lotto.result.reward = {{.type = 1, .amount = 1.5F, .match_number = 3},
                           {.type = 2, .amount = 5000.0F, .match_number = 2}};
    lotto.result.date = "2026-12-21";
    lotto.last_day_random_numbers = lotto.current.randoms;
    lotto.status = 2;
    return lotto;
}

// Fills the record with fixed values only, no clock and no random source, so the JSON size and the
// work per iteration stay the same from run to run.
game::LoginResponce FullLogin() {
    game::LoginResponce login;
    login.user_id = 100234;
    login.authorization = "bench-token";
    login.country = "IN";
    login.country_code = 91;
    login.name = "Player 100234";
    login.email = "player@example.test";
    login.balance = {.money = 12.34, .chips = 250000, .bonus_money = 0.5};
    login.sign_info = "1123112";
    login.abtest_tags = {.video = "A",
                         .inter = "B",
                         .dice = "B",
                         .promotion_slots = "B",
                         .dice_money = "A",
                         .span_new = "B",
                         .raffle = "B",
                         .dice_add_ad = "A",
                         .quick_add_ad = "X",
                         .dice_new_land = "X",
                         .main_slots_again = "B",
                         .new_inter_n1 = "A",
                         .new_inter_begin = "C",
                         .raffle_discount = "B",
                         .kelo_compete = "A",
                         .blitz = "A",
                         .offerwall = "B",
                         .lotto = "B",
                         .fruit = "B",
                         .language = "A",
                         .money_box = "B"};
    auto& slots = login.slots_info;
    slots.timestamp = 1767000000;
    // The second queue runs three steps ahead of the first: its last entry is Reward(52), with
    // order 3 and type 1.
    for (int i = 0; i < 50; ++i) {
        slots.rewards.push_back(Reward(i));
        slots.span_reward.push_back(Reward(i + 3));
    }
    // Themes count from 1 and the three lists stay parallel, one entry per theme. Themes 3, 6, 9
    // and 12 get an extra status of 5; themes 4, 8 and 12 get a count-down 3600 above
    // slots.timestamp. Theme 12 has both.
    for (int theme = 1; theme <= 12; ++theme) {
        slots.status.push_back(10);
        slots.status_extra.push_back(theme % 3 == 0 ? 5 : 0);
        slots.count_down.push_back(theme % 4 == 0 ? 1767003600 : 0);
    }
    slots.jackpot = {{.theme = 3, .time = 2}, {.theme = 7, .time = 4}, {.theme = 11, .time = 1}};
    slots.sync_times = 41;
    slots.fruit_info = {.have = {1, 0, 2, 0, 1},
                        .queue = {3, 0, 1, 0, 0, 2, 0, 0, 4, 0},
                        .line_reward = {0, 1},
                        .num_reward = {1}};
    slots.money_box_info = {.claim = 0, .today = 120.5F, .total = 980.25F};
    // The login repeats these two records at its top level, so they are copied once the slot
    // plan's own are set.
    login.fruit_info = slots.fruit_info;
    login.money_box_info = slots.money_box_info;
    login.item_info = {{.type = 1, .amount = 2}, {.type = 2, .amount = 0}, {.type = 3, .amount = 1}};

    auto& dice = login.map_info;
    dice.id = 7;
    dice.seed = 88;
    dice.land_number = 24;
    // The bound matches land_number, and the % 24 on the routes below does too, so the three
    // change together. Land values run 1 to 8 three times over, and the first twelve rewards
    // belong to round 1, the rest to round 2.
    for (int i = 0; i < 24; ++i) {
        dice.lands.push_back(1 + i % 8);
        dice.under_rewards.push_back(i % 3 == 0 ? 1 : 0);
        dice.rewards.push_back({.round = 1 + i / 12, .step = i, .reward = Reward(i)});
    }
    for (int i = 0; i < 30; ++i) {
        // The remainder keeps walk on the board, 0 to 23: i = 5 gives 25 % 24 = 1. The first
        // fifteen routes are round 1, the other fifteen round 2.
        dice.routes.push_back({.round = 1 + i / 15, .route = {.step = i, .index = i, .walk = (i * 5) % 24}});
    }
    dice.box_reward_new = {.type = 1, .amount = 0.75F};

    auto& blitz = login.promotion_slots;
    for (int i = 0; i < 15; ++i) {
        blitz.slots_info.show.push_back({.axis = i % 5, .icon_id = 1 + i % 9});
    }
    for (int line = 1; line <= 5; ++line) {
        game::BlitzLine entry{.slots_id = line, .line_data = {}};
        for (int j = 0; j < 3; ++j) {
            entry.line_data.push_back(
                {.line = "1-2-1-2-1", .order_id = j, .length = 3 + j, .reward = 100 * line});
        }
        blitz.line_info.push_back(entry);
    }
    for (int grade = 1; grade <= 10; ++grade) {
        blitz.level_reward.push_back(
            {.grade = grade, .type = 1 + grade % 2, .amount = 1000.0F * static_cast<float>(grade)});
    }

    for (int i = 0; i < 4; ++i) {
        game::RaffleInfo raffle;
        raffle.game_id = 10 + i;
        raffle.name = "Weekend raffle";
        raffle.end_at = 1767100000 + i;
        // One description is in Devanagari, so the payload also carries multi-byte characters.
        raffle.rewards = {.type = 5,
                          .amount = 1.0F,
                          .url = "https://cdn.example.test/raffle.png",
                          .desc = "A new phone",
                          .desc_id = "Ponsel baru",
                          .desc_in = "नया फ़ोन",
                          .desc_br = "Um celular novo",
                          .desc_in_local = "Naya phone"};
        raffle.max = 50;
        raffle.over_time = "2026-12-28 20:00";
        login.raffle_info.push_back(raffle);
    }
    for (int i = 0; i < 6; ++i) {
        login.cash_info.push_back({.cash_id = i,
                                   .show = 1,
                                   .condition = "play_slots",
                                   .real = 40,
                                   .need = 100,
                                   .status = 0,
                                   .desc = "Play 100 rounds"});
    }
    login.lotto_info = Lotto();
    login.weekly_lotto_info = Lotto();
    // The index is appended as a single digit, giving 2026-12-10 to 2026-12-16; a bound above 10
    // would produce malformed dates.
    for (int i = 0; i < 7; ++i) {
        login.lotto_history.push_back(
            {.date = "2026-12-1" + std::to_string(i), .commons = {2, 9, 17, 26, 38}, .lucky = i});
    }
    login.weekly_lotto_history = login.lotto_history;
    login.lotto_item = {0, 2, 1, 0, 0};
    login.upi = {.account = "player@upi", .name = "Player Name"};
    return login;
}

// The static is built on the first call and kept for the life of the process. The benchmarks below
// call it ahead of their loops, so neither building nor serialising the record is timed.
const std::string& LoginText() {
    static const std::string text = game::GameTool::ObjectToJson(FullLogin());
    return text;
}

void BM_LoginFromText(benchmark::State& state) {
    const std::string& text = LoginText();
    for (auto _ : state) {
        auto login = game::GameTool::JsonToObject<game::LoginResponce>(text);
        benchmark::DoNotOptimize(login);
    }
    // Bytes over all iterations, from which the library reports a throughput; json_bytes below is
    // the size of one payload.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoginFromText);

void BM_LoginIsJsonCheck(benchmark::State& state) {
    const std::string& text = LoginText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::JsonCheck::IsJson(text));
    }
}
BENCHMARK(BM_LoginIsJsonCheck);

// Stops at the parsed value, without mapping it to a record. Freeing that value at the end of each
// pass is part of the time.
void BM_LoginParseOnly(benchmark::State& state) {
    const std::string& text = LoginText();
    for (auto _ : state) {
        auto value = game::ParseJsonValue(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_LoginParseOnly);

// The text is parsed once before the loop, so the time is that of the mapping alone and can be set
// beside BM_LoginParseOnly.
void BM_LoginFromParsedValue(benchmark::State& state) {
    auto value = *game::ParseJsonValue(LoginText());
    for (auto _ : state) {
        auto login = game::GameTool::JsonDataToObject<game::LoginResponce>(value);
        benchmark::DoNotOptimize(login);
    }
}
BENCHMARK(BM_LoginFromParsedValue);

void BM_LoginToText(benchmark::State& state) {
    auto login = FullLogin();
    for (auto _ : state) {
        auto text = game::GameTool::ObjectToJson(login);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_LoginToText);

}  // namespace

BENCHMARK_MAIN();
