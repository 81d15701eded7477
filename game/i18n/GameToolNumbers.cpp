/*
 * Formats amounts by picking a shortening step, dividing, and printing the digits with the current
 * locale's separators. Suffixes depend on LanguageConst::sysLanguage but separators on
 * LanguageConst::sysCulture, so the two must be changed together for the output to match.
 * Floating-point amounts go through DecimalDigits, while the int functions group their digits
 * directly.
 */
#include "game/i18n/GameToolNumbers.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/i18n/DecimalDigits.h"
#include "game/i18n/LanguageConst.h"

namespace game::GameTool {
namespace {

struct Shortening {
    double divisor = 1;
    const char* suffix = "";
};

// The step a number is shortened by; divisor 1 means it is not shortened.
// Indonesian writes thousands "rb" (ribu), millions "jt" (juta) and billions
// "M" (miliar).
Shortening ShorteningFor(double num) {
    const bool indonesian = LanguageConst::sysLanguage == GameLanguage::Indonesian;
    // The largest step is tested first, since a billion also passes the smaller tests. Negative
    // amounts fail them all and stay unshortened.
    if (num >= 1e9) {
        return {1e9, indonesian ? "M" : "B"};
    }
    if (num >= 1e6) {
        return {1e6, indonesian ? "jt" : "M"};
    }
    if (num >= 1e3) {
        return {1e3, indonesian ? "rb" : "K"};
    }
    return {};
}

std::string FixedNumber(double num, int decimals) {
    const NumberLocale& locale = LanguageConst::sysCulture;
    const DecimalDigits digits = ToFixedDigits(num, decimals);
    std::string text = digits.negative ? "-" : "";
    text += digits.integer;
    if (decimals > 0) {
        text += locale.decimalSeparator + digits.fraction;
    }
    return text;
}

std::string GroupedWhole(double num) {
    const DecimalDigits digits = ToFixedDigits(num, 0);
    return (digits.negative ? "-" : "") + LanguageConst::sysCulture.GroupDigits(digits.integer);
}

std::string GeneralNumber(double num) {
    return ShortestDecimalText(num, LanguageConst::sysCulture.decimalSeparator);
}

}  // namespace

std::string OneCountNumber(double num) {
    return FixedNumber(num, 1);
}

std::string TwoCountNumber(double num) {
    return FixedNumber(num, 2);
}

std::string SimplifyNumber(double num) {
    const Shortening step = ShorteningFor(num);
    // Exact comparison works because the divisor is assigned from constants, never computed.
    // Amounts below 1,000 keep their own decimals here, so 999.25 is not cut to one.
    if (step.divisor == 1) {
        return GeneralNumber(num);
    }
    return OneCountNumber(num / step.divisor) + step.suffix;
}

std::string SimplifyNumber_Int(double num) {
    const Shortening step = ShorteningFor(num);
    if (step.divisor == 1) {
        return GeneralNumber(num);
    }
    // Rounds to the nearest whole step, halves upward: 1500 / 1000 is 1.5 and gives "2K" in
    // English.
    return GroupedWhole(num / step.divisor) + step.suffix;
}

std::string IntToString(int amount) {
    if (amount < 1000) {
        return std::to_string(amount);
    }
    return IntToString_new(amount);
}

std::string IntToString_new(int amount) {
    // Through 64 bits, so that the smallest int has a magnitude too.
    const std::int64_t value = amount;
    // The sign is kept out of the digits so that GroupDigits counts digits only.
    const std::string digits = std::to_string(std::llabs(value));
    return (value < 0 ? "-" : "") + LanguageConst::sysCulture.GroupDigits(digits);
}

}  // namespace game::GameTool
