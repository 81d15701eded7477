#include "VisitScript.h"

#include <algorithm>

#include "engine/Prefs.h"

namespace clientkill {
namespace {

constexpr int kThemes = 12;
// The theme a new player is led into (game/ui/MainUI, the forced theme).
constexpr int kFirstVisitTheme = 2;
// What a refilled theme counts for when the open themes are ordered (the
// economy gives each visit six spins; only the order matters here).
constexpr int kFullVisit = 6;

// Whatever a visit may show at a moment the script cannot know, answered the
// way a player who never watches an ad would.
constexpr const char* kStandingRules =
    "# The big-win offer: \"No, thanks\" pays the win single.\n"
    "when BigWinUI/adobj click BigWinUI/adobj/content/btn_closeAdObj\n"
    "# The extra-spin offer at the end of a visit: declined.\n"
    "when SlotsUI/obj_WatchAD click SlotsUI/obj_WatchAD/img_offer_panel/btn_cancel\n"
    "# The free first wheel spin of the player's life, and its reward collected.\n"
    "when SpinUI/wheel/btn_spin_start/img_not_ad click SpinUI/wheel/btn_spin_start\n"
    "when SpinUI/panel_puzzle click SpinUI/panel_puzzle/content/btn_close_puzzle\n"
    "when SpinUI/panel_puzzle click SpinUI/panel_puzzle/content/btn_ok_puzzle\n"
    "# Later wheel spins want an ad: the wheel is closed, back to the main screen.\n"
    "when SpinUI/btn_close click SpinUI/btn_close\n"
    "# The new player's prize, offered on the main screen after a visit.\n"
    "when MainUI/panel_NewPlayerReward click MainUI/panel_NewPlayerReward/img_panel/btn_claim\n";

std::string VisitOf(int theme, bool led) {
    std::string visit = "# A visit to theme " + std::to_string(theme) + ", on auto-spin to its end.\n";
    if (led) {
        visit += "wait-open SlotsUI 120\n";  // the main screen opens the machine by itself
    } else {
        // The card may still be under the waiting overlay of the new player's prize.
        visit += "wait-open MainUI 120\nclick MainUI/cards/card_" + std::to_string(theme) +
                 " 30\nwait-open SlotsUI 30\n";
    }
    return visit + "press SlotsUI/btn_slots_start 1.2\nwait-open MainUI 300\n";
}

}  // namespace

std::map<int, int> QueuedSpinsByTheme(const std::filesystem::path& gameDataDir,
                                      std::int64_t serverSyncTimes) {
    engine::Prefs prefs;
    prefs.Open(gameDataDir);
    auto queue = nlohmann::json::parse(prefs.GetString("SyncData", "{}"), nullptr, false);
    prefs.Close();
    std::map<int, int> spins;
    if (!queue.is_object())
        return spins;
    auto count = [&](const nlohmann::json& batch) {
        if (!batch.is_object() || batch.value("id", std::int64_t{-1}) <= serverSyncTimes)
            return;  // the server has applied it already: its login only confirms it
        for (const auto& theme : batch.value("data", nlohmann::json::array()))
            spins[theme.get<int>()] += 1;
    };
    for (const auto& batch : queue.value("sycnDataItems", nlohmann::json::array()))
        count(batch);
    count(queue.value("cache", nlohmann::json::object()));
    return spins;
}

NextVisits VisitsAfterLogin(const nlohmann::json& serverSlots, const std::map<int, int>& queued,
                            std::int64_t serverNow) {
    const auto& status = serverSlots.at("status");
    const auto& countDown = serverSlots.at("count_down");
    std::vector<std::pair<int, int>> open;  // spins left, theme
    for (int theme = 1; theme <= kThemes; ++theme) {
        auto index = static_cast<std::size_t>(theme - 1);
        int left = status.at(index).get<int>();
        auto it = queued.find(theme);
        left -= it == queued.end() ? 0 : it->second;
        if (status.at(index).get<int>() <= 0 && countDown.at(index).get<std::int64_t>() <= serverNow)
            left = kFullVisit;  // the login refills it
        if (left > 0)
            open.emplace_back(left, theme);
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    NextVisits visits;
    bool firstLeft =
        std::any_of(open.begin(), open.end(), [](const auto& o) { return o.second == kFirstVisitTheme; });
    visits.ledIntoFirst = serverSlots.value("new_user_force", 1) == 0 && firstLeft;
    if (visits.ledIntoFirst)
        visits.themes.push_back(kFirstVisitTheme);
    for (const auto& [left, theme] : open) {
        if (!(visits.ledIntoFirst && theme == kFirstVisitTheme))
            visits.themes.push_back(theme);
    }
    return visits;
}

std::string VisitScript(const NextVisits& visits, std::size_t most) {
    std::string script = kStandingRules;
    for (std::size_t i = 0; i < visits.themes.size() && i < most; ++i)
        script += VisitOf(visits.themes[i], i == 0 && visits.ledIntoFirst);
    return script;
}

std::string WaitingScript() {
    return "wait 600\n";
}

}  // namespace clientkill
