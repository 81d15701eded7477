#include "support/SlotPlay.h"

namespace testsupport {

Paid PaidByClient(nlohmann::json slots, int theme, int spins, const nlohmann::json& configs) {
    Paid paid;
    std::size_t next = 0;
    for (int k = 0; k < spins; ++k) {
        int left = slots["status"][static_cast<std::size_t>(theme - 1)].get<int>() - k;
        bool jackpot = false;
        for (auto it = slots["jackpot"].begin(); it != slots["jackpot"].end(); ++it) {
            if ((*it)["theme"] != theme)
                continue;
            if ((*it)["time"] == 6 - left) {
                paid.money +=
                    configs["slots_configs"][static_cast<std::size_t>(theme - 1)]["jackpot"].get<double>();
                slots["jackpot"].erase(it);
                jackpot = true;
            }
            break;
        }
        if (jackpot)
            continue;
        const nlohmann::json& reward = slots["rewards"][next++];
        int order = reward["order"];
        if (order >= 2 && order <= 7)
            paid.chips += static_cast<std::int64_t>(reward["amount"].get<double>());
        if (order == 8 || order == 9)
            paid.money += reward["amount"].get<double>();
    }
    return paid;
}

int FirstOpenTheme(const nlohmann::json& slots) {
    for (std::size_t i = 0; i < 12; ++i) {
        if (slots["status"][i] > 0)
            return static_cast<int>(i + 1);
    }
    return 0;
}

std::string Batches(std::initializer_list<std::pair<int, std::vector<int>>> batches) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, themes] : batches) {
        nlohmann::json videos = nlohmann::json::array();
        for (std::size_t i = 0; i < themes.size(); ++i)
            videos.push_back({{"network_name", nullptr}, {"network_id", nullptr}});
        list.push_back({{"id", id}, {"data", themes}, {"multiple_info", videos}});
    }
    return list.dump();
}

}  // namespace testsupport
