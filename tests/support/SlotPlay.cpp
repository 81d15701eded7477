/*
 * Works out what a list of spins pays from a slot plan, and writes spins as the text of the sync
 * queue. PayoutOf does the paying: it works on its own copy of the plan and uses it up spin by
 * spin, so the order of the spins decides the result. PaidByClient runs it for undoubled spins of
 * one theme. Batches builds plain SpinBatch values and leaves the text to BatchesText.
 */
#include "support/SlotPlay.h"

#include <cmath>

namespace testsupport {
namespace {

using nlohmann::json;

// Rounds instead of truncating: 0.29 * 100 is slightly below 29 in a double, and a cast would lose
// a cent.
std::int64_t Cents(double money) {
    return std::llround(money * 100);
}

// The jackpot of `theme` due with `left` rounds left, taken from the plan; 0 when none is due.
double TakeDueJackpot(json& slots, int theme, int left, const json& configs) {
    for (auto it = slots["jackpot"].begin(); it != slots["jackpot"].end(); ++it) {
        if ((*it)["theme"] != theme)
            continue;
        // The first entry of the theme decides alone: with 4 rounds left it is due when its time
        // is 2, and otherwise later entries are not looked at.
        if ((*it)["time"] != 6 - left)
            return 0;
        slots["jackpot"].erase(it);
        return configs["slots_configs"][static_cast<std::size_t>(theme - 1)]["jackpot"].get<double>();
    }
    return 0;
}

// Both shares round down on their own, so they may add up to less than the win: 15 chips give 13
// and 1.
void PayChips(Payout& payout, std::int64_t chips, bool piggyGroupB) {
    if (piggyGroupB) {
        payout.chips += chips * 9 / 10;
        payout.piggyChips += chips / 10;
    } else {
        payout.chips += chips;
    }
}

}  // namespace

Payout PayoutOf(json slots, const std::vector<Spin>& spins, const json& configs, bool piggyGroupB) {
    Payout payout;
    std::size_t next = 0;
    for (const Spin& spin : spins) {
        if (spin.theme < 1 || spin.theme > 12)
            continue;
        // A reference into the plan, so the count taken down below is what the next spin of this
        // theme sees.
        auto& left = slots["status"][static_cast<std::size_t>(spin.theme - 1)];
        if (left.get<int>() <= 0)
            continue;
        const std::int64_t factor = spin.doubled ? 2 : 1;
        // Has to run before the count goes down, because the jackpot's time is matched against the
        // rounds left before this spin.
        double jackpot = TakeDueJackpot(slots, spin.theme, left.get<int>(), configs);
        left = left.get<int>() - 1;
        if (jackpot > 0) {
            payout.moneyCents += Cents(jackpot) * factor;
            // A jackpot leaves the reward queue where it is; the next spin without one gets the
            // same head.
            continue;
        }
        // One queue serves all themes, and a reward whose order pays nothing still uses up its
        // place.
        const json& reward = slots["rewards"][next++];
        int order = reward["order"];
        // The amount loses its fraction before it is doubled: 2.5 doubled pays 4 chips.
        if (order >= 2 && order <= 7)
            PayChips(payout, static_cast<std::int64_t>(reward["amount"].get<double>()) * factor, piggyGroupB);
        if (order == 8 || order == 9)
            payout.moneyCents += Cents(reward["amount"].get<double>()) * factor;
    }
    return payout;
}

Paid PaidByClient(json slots, int theme, int spins, const json& configs) {
    Payout payout =
        PayoutOf(std::move(slots), std::vector<Spin>(static_cast<std::size_t>(spins), Spin{theme}), configs);
    return Paid{payout.chips, static_cast<double>(payout.moneyCents) / 100.0};
}

int FirstOpenTheme(const json& slots) {
    for (std::size_t i = 0; i < 12; ++i) {
        if (slots["status"][i] > 0)
            return static_cast<int>(i + 1);
    }
    return 0;
}

std::string BatchesText(const std::vector<SpinBatch>& batches) {
    json list = json::array();
    for (const auto& batch : batches) {
        // The two arrays run in parallel: entry i of both describes spin i.
        json themes = json::array();
        json videos = json::array();
        for (const Spin& spin : batch.spins) {
            themes.push_back(spin.theme);
            videos.push_back(spin.doubled ? json{{"network_name", "net"}, {"network_id", "10014_net"}}
                                          : json{{"network_name", nullptr}, {"network_id", nullptr}});
        }
        list.push_back({{"id", batch.id}, {"data", themes}, {"multiple_info", videos}});
    }
    return list.dump();
}

std::string Batches(std::initializer_list<std::pair<int, std::vector<int>>> batches) {
    std::vector<SpinBatch> specs;
    for (const auto& [id, themes] : batches) {
        SpinBatch batch{id, {}};
        for (int theme : themes)
            batch.spins.push_back(Spin{theme});
        specs.push_back(batch);
    }
    return BatchesText(specs);
}

}  // namespace testsupport
