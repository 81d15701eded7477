#pragma once

#include <string>

namespace game {

// A number as decimal digits, split for formatting.
struct DecimalDigits {
    bool negative = false;
    std::string integer;   // at least "0"
    std::string fraction;  // exactly as many digits as asked for
    bool IsZero() const;
};

// Rounds to a fixed number of decimals, half away from zero, on the shortest
// decimal text that reads back as the same value (so 2.675 rounds to 2.68, as
// the player reads it, not to the 2.67 of its binary neighbour). A result that
// rounds to zero carries no minus sign.
DecimalDigits ToFixedDigits(double value, int decimals);
DecimalDigits ToFixedDigits(float value, int decimals);

// The shortest decimal text of the value without exponent and without
// grouping: digits, and a fraction only when there is one. The separator is
// the given one.
//
// Amounts come from the server; a value that is not a finite number is shown
// as zero by both functions rather than as a word the player cannot read.
std::string ShortestDecimalText(double value, const std::string& decimalSeparator);

}  // namespace game
