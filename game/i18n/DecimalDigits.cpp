/*
 * Turns floating-point values into decimal digits by working on their text instead of multiplying
 * and rounding in binary. ShortestFixed prints the value, RoundText splits and rounds that text
 * digit by digit, and the ToFixedDigits overloads join the two after replacing non-finite input
 * with zero. ShortestDecimalText skips the rounding and only swaps the separator.
 */
#include "game/i18n/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace game {
namespace {

// The shortest round-trip text of the value in fixed notation, e.g. "-12.5".
template <class Number>
std::string ShortestFixed(Number value) {
    // Fixed notation has no exponent: the largest double takes 309 digits and the smallest ones
    // over 320 characters, so 400 leaves room for the sign.
    std::vector<char> buffer(400);
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc()) {
        return "0";
    }
    return std::string(buffer.data(), result.ptr);
}

// Adds one to a run of digits, carrying to the left ("999" becomes "1000").
void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

DecimalDigits RoundText(const std::string& text, int decimals) {
    DecimalDigits out;
    std::string_view rest = text;
    if (!rest.empty() && rest.front() == '-') {
        out.negative = true;
        rest.remove_prefix(1);
    }
    const auto dot = rest.find('.');
    std::string integer(rest.substr(0, dot));
    std::string fraction(dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1));
    const std::size_t keep = decimals > 0 ? static_cast<std::size_t>(decimals) : 0;
    // Only the first dropped digit decides. "2.675" with two decimals has '5' at index 2, so "267"
    // becomes "268" and splits into "2" and "68".
    const bool roundUp = fraction.size() > keep && fraction[keep] >= '5';
    fraction.resize(keep, '0');
    if (roundUp) {
        // Round the integer and kept fraction digits as one run.
        std::string all = integer + fraction;
        IncrementDigits(all);
        // Splitting from the right allows for a carry that lengthened the run: 9.99 with one
        // decimal goes "99", "100", then "10" and "0".
        integer = all.substr(0, all.size() - keep);
        fraction = all.substr(all.size() - keep);
    }
    out.integer = integer.empty() ? "0" : integer;
    out.fraction = fraction;
    if (out.IsZero()) {
        out.negative = false;
    }
    return out;
}

}  // namespace

bool DecimalDigits::IsZero() const {
    return integer.find_first_not_of('0') == std::string::npos &&
           fraction.find_first_not_of('0') == std::string::npos;
}

DecimalDigits ToFixedDigits(double value, int decimals) {
    if (!std::isfinite(value)) {
        value = 0;
    }
    return RoundText(ShortestFixed(value), decimals);
}

// Kept separate from the double overload because widening changes the shortest text: 2.675f would
// print as 2.6749999… and round to 2.67 instead of 2.68.
DecimalDigits ToFixedDigits(float value, int decimals) {
    if (!std::isfinite(value)) {
        value = 0;
    }
    return RoundText(ShortestFixed(value), decimals);
}

std::string ShortestDecimalText(double value, const std::string& decimalSeparator) {
    if (!std::isfinite(value) || value == 0) {
        return "0";  // negative zero included
    }
    std::string text = ShortestFixed(value);
    const auto dot = text.find('.');
    if (dot != std::string::npos) {
        text.replace(dot, 1, decimalSeparator);
    }
    return text;
}

}  // namespace game
