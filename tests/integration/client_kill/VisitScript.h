#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace clientkill {

// The spins of each theme that a game's persisted sync queue still holds and
// the server has not applied yet (batches above its sync_times). Read from
// the data folder of a game that is not running.
std::map<int, int> QueuedSpinsByTheme(const std::filesystem::path& gameDataDir, std::int64_t serverSyncTimes);

// The visits the next process of the game can play once its login has
// reported its queue.
struct NextVisits {
    // A new player whose first visit is not played out is led into its theme
    // by the main screen itself: that visit comes first, without a card.
    bool ledIntoFirst = false;
    std::vector<int> themes;  // the first is the led one, if any
};

// The themes open after the login, most spins first: the server's spins of a
// theme less those queued, or a full visit for a locked theme whose cool-down
// has passed by `serverNow`; with the server's `new_user_force` still 0 and
// rounds of its first theme left, that theme first.
NextVisits VisitsAfterLogin(const nlohmann::json& serverSlots, const std::map<int, int>& queued,
                            std::int64_t serverNow);

// The script of one process: standing rules that answer whatever a visit may
// show (the big-win offer, the extra-spin offer, the free wheel spin and its
// reward, the wheel's close button, the new player's prize), then up to
// `most` visits, each from the main screen, on auto-spin, back to the main
// screen.
std::string VisitScript(const NextVisits& visits, std::size_t most);

// A script that only lets the game boot, log in and wait, for a process the
// test ends itself.
std::string WaitingScript();

}  // namespace clientkill
