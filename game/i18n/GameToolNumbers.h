#pragma once

#include <string>

// Number formatting for chips and money, in the current language's number
// locale (LanguageConst::sysCulture). Money is shown with TwoCountNumber, chips
// with SimplifyNumber (compact) or IntToString (full), collection and fruit
// counters with SimplifyNumber_Int.
namespace game::GameTool {

// Exactly one decimal, no grouping: 12.5 / 12,5.
std::string OneCountNumber(double num);
// Exactly two decimals, no grouping: 1234.50 / 1234,50.
std::string TwoCountNumber(double num);
// Shortened with one decimal and a suffix from 1,000 on: 2.5M, 2,5jt.
std::string SimplifyNumber(double num);
// Shortened as a whole number with a suffix from 1,000 on: 2K, 1M.
std::string SimplifyNumber_Int(double num);
// Plain digits below 1,000 (negative amounts included), grouped from 1,000 on.
std::string IntToString(int amount);
// Always grouped: 1,234,567 / 1.234.567 / 12,34,567.
std::string IntToString_new(int amount);

}  // namespace game::GameTool
