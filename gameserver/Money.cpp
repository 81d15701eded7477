#include "gameserver/Money.h"

#include <cmath>

namespace gameserver::Money {
namespace {

// Decimal amounts read from JSON are the doubles nearest to their text, so
// 0.1 * 100 lands a hair away from 10; anything closer than this is whole.
constexpr double kWholeTolerance = 1e-6;

}  // namespace

std::int64_t CentsFromCredits(double credits) {
    return std::llround(credits * static_cast<double>(kCentsPerCredit));
}

double CreditsFromCents(std::int64_t cents) {
    return static_cast<double>(cents) / static_cast<double>(kCentsPerCredit);
}

bool IsWholeCents(double credits) {
    return IsWhole(credits * static_cast<double>(kCentsPerCredit));
}

bool IsWhole(double number) {
    return std::isfinite(number) && std::fabs(number - std::round(number)) < kWholeTolerance;
}

std::int64_t MicrosFromDollars(double dollars) {
    return std::llround(dollars * static_cast<double>(kMicrosPerDollar));
}

double DollarsFromMicros(std::int64_t micros) {
    return static_cast<double>(micros) / static_cast<double>(kMicrosPerDollar);
}

}  // namespace gameserver::Money
