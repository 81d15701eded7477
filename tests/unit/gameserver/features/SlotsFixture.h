#pragma once

// A server with an economy the test may change, and a player who plays
// slot visits against it the way the game reports them.

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gameserver/economy/Economy.h"
#include "support/SlotPlay.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {

using testsupport::Spin;
using testsupport::SpinBatch;

// `count` spins of `theme`, none doubled.
inline std::vector<Spin> Spins(int theme, int count) {
    return std::vector<Spin>(static_cast<std::size_t>(count), Spin{theme});
}

// One logged-in player and the last slot plan the server sent.
struct SlotsPlayerView {
    std::string token;
    std::int64_t userId = 0;
    json slots;  // the latest slot record
    json balance;
};

class SlotsFixture : public ServerFixture {
protected:
    // The economy of the server: the packaged one, changed by EditEconomy
    // before the server starts (in the test's constructor).
    void EditEconomy(const std::function<void(json&)>& edit) { edit(economy_); }

    void Customize(ServerOptions& options) override {
        options.economyFile = economyFolder_.Write("economy.json", economy_.dump(2));
    }

    void SetUp() override {
        ServerFixture::SetUp();
        player_ = NewPlayer();
        configs_ = Call("configs", {}, player_.token)["data"];
    }

    SlotsPlayerView NewPlayer() {
        json login = Guest();
        return SlotsPlayerView{login["authorization"], login["user_id"], login["slots_info"],
                               login["balance"]};
    }

    // Sends `path` for the player a second later; keeps the slot record and
    // balance of a successful answer; gives the envelope.
    json Send(SlotsPlayerView& player, const std::string& path,
              std::map<std::string, std::string> params = {}) {
        Advance(1);
        json envelope = Call(path, std::move(params), player.token);
        if (envelope.value("code", -1) == 0 && envelope["data"].is_object()) {
            const json& data = envelope["data"];
            if (data.contains("info"))
                player.slots = data["info"];
            if (data.contains("balance"))
                player.balance = data["balance"];
        }
        return envelope;
    }

    // "slots/reward" with the batches (none: the parameter is left out).
    json Reward(SlotsPlayerView& player, const std::vector<SpinBatch>& batches,
                std::map<std::string, std::string> params = {}) {
        if (!batches.empty())
            params["slots_info"] = testsupport::BatchesText(batches);
        return Send(player, "slots/reward", std::move(params));
    }

    // The player's login answer now (an auto login without batches).
    json LoginNow(SlotsPlayerView& player) {
        Advance(1);
        json envelope = Call("user/auto_login", {}, player.token);
        EXPECT_EQ(envelope.value("code", -1), 0) << envelope.dump();
        player.token = envelope["data"]["authorization"];
        player.slots = envelope["data"]["slots_info"];
        player.balance = envelope["data"]["balance"];
        return envelope["data"];
    }

    // What the server keeps of the player.
    json Stored(const SlotsPlayerView& player) { return PlayerState(player.userId); }

    // An ad's network triple, as the device sends it.
    static std::map<std::string, std::string> Triple(const std::string& key = "10009") {
        return {
            {"network_id", key + "_TestNetwork"}, {"network_name", "TestNetwork"}, {"network_worth", "0,3"}};
    }

    // What the spins pay from the player's current plan.
    testsupport::Payout PayoutOf(const SlotsPlayerView& player, const std::vector<Spin>& spins,
                                 bool piggyGroupB = false) const {
        return testsupport::PayoutOf(player.slots, spins, configs_, piggyGroupB);
    }

    static std::int64_t Chips(const json& balance) { return balance["chips"].get<std::int64_t>(); }
    static std::int64_t Cents(const json& balance) {
        return std::llround(balance["money"].get<double>() * 100);
    }
    static int RoundsLeft(const json& slots, int theme) {
        return slots["status"][static_cast<std::size_t>(theme - 1)].get<int>();
    }

    testsupport::TempDir economyFolder_;  // beside the data folder, which the server keeps owner-only
    json economy_ = [] {
        std::ifstream in(Economy::DefaultPath());
        return json::parse(in);
    }();
    SlotsPlayerView player_;
    json configs_;
};

}  // namespace gameserver::test
