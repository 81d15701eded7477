// What must hold whichever process behind the proxy each copy of a request
// reaches: two reelhouse-server processes on one PostgreSQL database get the
// same grant at the same moment, and it is paid once.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <latch>
#include <thread>

#include "gameserver/Clock.h"
#include "support/ServerProcesses.h"
#include "support/SlotPlay.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::Params;

constexpr int kRounds = 8;  // races per test: each round a fresh grant

class TwoProcesses : public ::testing::Test {
protected:
    void SetUp() override {
        auto caller = servers_.Caller(0);
        auto guest = caller.Call("user/guest", {{"language", "en_US"}}, "", now_);
        ASSERT_EQ(guest.value("code", -1), 0) << guest.dump();
        login_ = guest["data"];
        token_ = login_["authorization"];
        userId_ = login_["user_id"];
        configs_ = caller.Call("configs", {}, token_, now_)["data"];
    }

    // Sends one request to each process at the same moment (`send` gets the
    // process index and its signing client) and gives both envelopes.
    std::array<json, 2> AtOnce(const std::function<httplib::Result(int, testsupport::ApiCaller&)>& send) {
        std::array<json, 2> answers;
        std::latch start(2);
        std::vector<std::thread> senders;
        for (int i = 0; i < 2; ++i) {
            senders.emplace_back([&, i] {
                // Connected before the start, so both requests leave at once.
                auto caller = servers_.Caller(i);
                caller.Http().set_keep_alive(true);
                caller.Send("upgrade/check", {}, "", now_);
                start.arrive_and_wait();
                auto result = send(i, caller);
                answers[static_cast<std::size_t>(i)] =
                    result ? json::parse(result->body, nullptr, false) : json("no answer");
            });
        }
        for (auto& sender : senders)
            sender.join();
        return answers;
    }

    // The player as the other process reads it now, by a login without batches.
    json CurrentLogin() {
        now_ += 1;
        auto envelope = servers_.Caller(1).Call("user/auto_login", {}, token_, now_);
        EXPECT_EQ(envelope.value("code", -1), 0) << envelope.dump();
        return envelope["data"];
    }

    // The balance of `after` is that of `before` plus one payment of the spins.
    static void ExpectPaidOnce(const json& before, const json& after, const testsupport::Paid& paid) {
        EXPECT_EQ(after["balance"]["chips"], before["balance"]["chips"].get<std::int64_t>() + paid.chips);
        EXPECT_NEAR(after["balance"]["money"].get<double>(),
                    before["balance"]["money"].get<double>() + paid.money, 0.005);
    }

    // Round after round, one spin's batch in a `path` request whose
    // byte-identical copies reach both processes at once: it pays once, and
    // the copy gets the first answer byte for byte.
    void PayBatchesThroughCopies(const std::string& path) {
        json before = login_;
        for (int round = 0; round < kRounds; ++round) {
            int theme = testsupport::FirstOpenTheme(before["slots_info"]);
            ASSERT_GT(theme, 0);
            auto paid = testsupport::PaidByClient(before["slots_info"], theme, 1, configs_);
            now_ += 1;
            Params copy = servers_.Caller(0).Signed(
                {{"slots_info", testsupport::Batches({{round, {theme}}})}}, token_, now_);
            auto answers = AtOnce(
                [&](int, testsupport::ApiCaller& caller) { return caller.SendSigned(path, copy, token_); });
            ASSERT_EQ(answers[0].value("code", -1), 0) << answers[0].dump();
            EXPECT_EQ(answers[0], answers[1]) << "the copy gets the first answer byte for byte";

            json after = CurrentLogin();
            EXPECT_EQ(after["slots_info"]["total_play_slots"], round + 1);
            ExpectPaidOnce(before, after, paid);
            before = after;
        }
    }

    // Round after round, one batch in two different `path` requests, signed a
    // second apart (two requests to the replay store, one batch to the plan),
    // at both processes at once: it pays once.
    void PayBatchesThroughTwoRequests(const std::string& path) {
        json before = login_;
        for (int round = 0; round < kRounds; ++round) {
            int theme = testsupport::FirstOpenTheme(before["slots_info"]);
            ASSERT_GT(theme, 0);
            auto paid = testsupport::PaidByClient(before["slots_info"], theme, 2, configs_);
            std::string batch = testsupport::Batches({{round, {theme, theme}}});
            now_ += 2;
            auto answers = AtOnce([&](int i, testsupport::ApiCaller& caller) {
                return caller.Send(path, {{"slots_info", batch}}, token_, now_ + i);
            });
            for (const auto& answer : answers)
                ASSERT_EQ(answer.value("code", -1), 0) << answer.dump();

            json after = CurrentLogin();
            EXPECT_EQ(after["slots_info"]["total_play_slots"], 2 * (round + 1));
            EXPECT_EQ(after["slots_info"]["sync_times"], round);
            ExpectPaidOnce(before, after, paid);
            before = after;
        }
    }

    testsupport::TempDir root_;
    testsupport::ServerProcesses servers_{REELHOUSE_SERVER_BINARY, root_.Path(), 2};
    std::int64_t now_ = gameserver::ServerClock::SystemNow();
    json login_;
    std::string token_;
    std::int64_t userId_ = 0;
    json configs_;
};

TEST_F(TwoProcesses, ByteIdenticalCopiesOfALoginWithABatchPayItOnce) {
    PayBatchesThroughCopies("user/auto_login");
}

TEST_F(TwoProcesses, TwoDifferentLoginsCarryingOneBatchPayItOnce) {
    PayBatchesThroughTwoRequests("user/auto_login");
}

TEST_F(TwoProcesses, OneMessageMarkedOnBothAtOncePaysOnce) {
    for (int round = 0; round < kRounds; ++round) {
        const int chips = 100 + round;
        auto posted = servers_.Admin(
            round % 2, "message",
            {{"user_id", userId_}, {"type", "web_cash"}, {"items", {{{"type", 2}, {"amount", chips}}}}});
        ASSERT_EQ(posted.value("code", -1), 0) << posted.dump();
        std::string messageId = posted["data"]["message_id"];
        std::int64_t chipsBefore = CurrentLogin()["balance"]["chips"];

        now_ += 2;
        auto answers = AtOnce([&](int i, testsupport::ApiCaller& caller) {
            return caller.Send("message/mark", {{"message_id", messageId}}, token_, now_ + i);
        });
        for (const auto& answer : answers) {
            ASSERT_EQ(answer.value("code", -1), 0) << answer.dump();
            EXPECT_EQ(answer["data"]["balance"]["chips"], chipsBefore + chips)
                << "both answer the state after one payment";
        }
        EXPECT_EQ(CurrentLogin()["balance"]["chips"], chipsBefore + chips);
        auto inbox = servers_.Caller(0).Call("message/list", {}, token_, ++now_);
        EXPECT_TRUE(inbox["data"].empty()) << inbox.dump();
    }
}

TEST_F(TwoProcesses, TwoDifferentGrantsAtOnceAreBothKept) {
    for (int round = 0; round < kRounds; ++round) {
        std::array<std::string, 2> messageIds;
        for (int i = 0; i < 2; ++i) {
            auto posted = servers_.Admin(
                i, "message",
                {{"user_id", userId_}, {"type", "web_cash"}, {"items", {{{"type", 2}, {"amount", 10 + i}}}}});
            ASSERT_EQ(posted.value("code", -1), 0) << posted.dump();
            messageIds[static_cast<std::size_t>(i)] = posted["data"]["message_id"];
        }
        std::int64_t chipsBefore = CurrentLogin()["balance"]["chips"];
        now_ += 2;
        // Each process pays another message from the same stored state: the
        // later write must not overwrite the earlier one's payment.
        auto answers = AtOnce([&](int i, testsupport::ApiCaller& caller) {
            return caller.Send("message/mark", {{"message_id", messageIds[static_cast<std::size_t>(i)]}},
                               token_, now_ + i);
        });
        for (const auto& answer : answers)
            ASSERT_EQ(answer.value("code", -1), 0) << answer.dump();
        EXPECT_EQ(CurrentLogin()["balance"]["chips"], chipsBefore + 10 + 11);
    }
}

TEST_F(TwoProcesses, TwoCopiesOfAGuestLoginMakeOneAccount) {
    now_ += 1;
    auto newcomer = servers_.Caller(0, "device-new");
    Params copy = newcomer.Signed({{"language", "en_US"}}, "", now_);
    auto answers = AtOnce([&](int, testsupport::ApiCaller& caller) {
        caller.SetUdid("device-new");
        return caller.SendSigned("user/guest", copy, "");
    });
    ASSERT_EQ(answers[0].value("code", -1), 0) << answers[0].dump();
    EXPECT_EQ(answers[0], answers[1]);
    std::int64_t made = answers[0]["data"]["user_id"];
    EXPECT_EQ(servers_.Admin(1, "player", {{"user_id", made}})["code"], 0);
    EXPECT_EQ(servers_.Admin(1, "player", {{"user_id", made + 1}})["code"], 1109) << "no second account";
}

// ---- the slot module: "slots/reward" and its one-time grants ----

TEST_F(TwoProcesses, ByteIdenticalCopiesOfASlotsRewardPayTheBatchOnce) {
    PayBatchesThroughCopies("slots/reward");
}

TEST_F(TwoProcesses, TwoSlotsRewardsCarryingOneBatchPayItOnce) {
    PayBatchesThroughTwoRequests("slots/reward");
}

TEST_F(TwoProcesses, TheFreeWheelSpinAskedOfBothAtOnceIsPaidOnce) {
    now_ += 2;
    auto answers = AtOnce([&](int i, testsupport::ApiCaller& caller) {
        return caller.Send(
            "span/reward",
            {{"network_id", "FirstFree"}, {"network_name", "kelo_network"}, {"network_worth", "0.0"}}, token_,
            now_ + i);
    });
    int paid = 0;
    for (const auto& answer : answers) {
        int code = answer.value("code", -1);
        EXPECT_TRUE(code == 0 || code == 1007) << answer.dump();
        paid += code == 0 ? 1 : 0;
    }
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(CurrentLogin()["slots_info"]["total_play_span"], 1);
}

TEST_F(TwoProcesses, TheNewPlayersItemAskedOfBothAtOnceIsGivenOnce) {
    now_ += 2;
    auto answers = AtOnce([&](int i, testsupport::ApiCaller& caller) {
        return caller.Send("item/iphone", {}, token_, now_ + i);
    });
    int given = 0;
    for (const auto& answer : answers)
        given += answer.value("code", -1) == 0 ? 1 : 0;
    EXPECT_EQ(given, 1);
    // Named first: a range over a part of a temporary would outlive the temporary.
    const json login = CurrentLogin();
    for (const auto& item : login["item_info"]) {
        if (item["type"] == 10) {
            EXPECT_EQ(item["amount"], 1);
        }
    }
}

}  // namespace
