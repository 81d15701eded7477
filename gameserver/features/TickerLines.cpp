#include "gameserver/features/TickerLines.h"

#include <cstdio>
#include <string>

#include "gameserver/Money.h"
#include "gameserver/economy/PlayerRandom.h"

namespace gameserver::TickerLines {
namespace {

constexpr int kInventedIdFirst = 1000001;
constexpr int kInventedIdLast = 1499999;
constexpr int kInventedThemes = 13;  // the client's invented lines name a 13th machine too
constexpr int kExtraThemeAmount = 100;

nlohmann::json Line(const std::string& userId, int theme, const std::string& amount) {
    return {{"user_id", userId}, {"theme", theme}, {"jackpot", amount}};
}

// Draws the user id first and the theme second; swapping the draws would change the lines a given
// seed and time produce.
nlohmann::json InventedLine(PlayerRandom& random, const Economy& economy) {
    int userId = random.Int(kInventedIdFirst, kInventedIdLast);
    int theme = random.Int(1, kInventedThemes);
    // The economy is asked only for themes 1 to 12; the extra theme takes its fixed amount
    // instead.
    int amount = theme == kInventedThemes ? kExtraThemeAmount : economy.Theme(theme).jackpot;
    return Line(std::to_string(userId), theme, std::to_string(amount));
}

}  // namespace

std::string MoneyText(std::int64_t cents) {
    if (cents % Money::kCentsPerCredit == 0)
        return std::to_string(cents / Money::kCentsPerCredit);
    char text[32];
    // The remainder is padded to two digits: at 100 cents per credit, 1505 cents gives "15.05"
    // rather than "15.5", while 1500 has already returned as "15".
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / Money::kCentsPerCredit),
                  static_cast<long long>(cents % Money::kCentsPerCredit));
    return text;
}

nlohmann::json Answer(const std::vector<SlotWin>& wins, const Economy& economy, std::uint64_t seed,
                      std::int64_t userId, std::int64_t now) {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& win : wins) {
        if (static_cast<int>(lines.size()) >= economy.ticker.realLines)
            break;
        lines.push_back(Line(std::to_string(win.userId), win.theme, MoneyText(win.amountCents)));
    }
    // A draw counter of the moment: read-only, so nothing of the player's own changes.
    auto moment = static_cast<std::uint64_t>(now);
    PlayerRandom random(seed, userId, moment);
    while (static_cast<int>(lines.size()) < economy.ticker.lines)
        lines.push_back(InventedLine(random, economy));
    return lines;
}

}  // namespace gameserver::TickerLines
