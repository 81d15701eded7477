/*
 * Holds the refusal that stops the economy load and the conversion of file amounts into 64-bit
 * whole units.
 */
#include "gameserver/economy/EconomyReading.h"

#include <cmath>

#include "gameserver/Money.h"
#include "gameserver/player/PlayerState.h"

namespace gameserver::EconomyReading {
namespace {

// The largest amount the file may give, in its own unit (money, chips).
constexpr double kMaxAmount = 1e9;

}  // namespace

void Bad(const std::string& what) {
    throw std::runtime_error("economy: " + what);
}

// The type picks the unit: 12.34 of money gives 1234 cents, while 12.34 chips is refused. The
// upper limit is tested before conversion, so rounding works on a bounded number.
std::int64_t UnitsOf(double amount, int type, const std::string& where, const char* key) {
    if (type == kMoneyRewardType) {
        if (!Money::IsWholeCents(amount) || amount < 0 || amount > kMaxAmount)
            Bad(where + ": \"" + key + "\" must be a money amount of whole cents between 0 and 1e9");
        return Money::CentsFromCredits(amount);
    }
    if (!Money::IsWhole(amount) || amount < 0 || amount > kMaxAmount)
        Bad(where + ": \"" + key + "\" must be a whole number between 0 and 1e9");
    return std::llround(amount);
}

}  // namespace gameserver::EconomyReading
