#pragma once

#include <cstdint>

// Amounts on the server are whole numbers of their smallest unit: money in
// cents, chips whole, the general back end's ad worth in millionths of a US
// dollar. Only the wire and the operator's files carry decimal numbers; these
// are the conversions at those edges.
namespace gameserver::Money {

inline constexpr std::int64_t kCentsPerCredit = 100;
inline constexpr std::int64_t kMicrosPerDollar = 1'000'000;

// The nearest whole number of cents of a decimal amount: 0.3 gives 30. The
// amount must be finite.
std::int64_t CentsFromCredits(double credits);
// The wire's decimal number for an amount in cents: 30 gives 0.3, the double
// nearest to it, which JSON writes with at most two places.
double CreditsFromCents(std::int64_t cents);
// True when a decimal amount is a whole number of cents, as far as a double
// can say (0.1 is, 0.125 is not).
bool IsWholeCents(double credits);
// True when the number is whole (a chip count).
bool IsWhole(double number);

std::int64_t MicrosFromDollars(double dollars);
double DollarsFromMicros(std::int64_t micros);

}  // namespace gameserver::Money
