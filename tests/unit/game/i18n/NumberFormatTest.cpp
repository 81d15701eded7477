/*
 * Checks how numbers, money amounts and shortened texts are written in the five languages. A test
 * hands a table of language, input and expected text to Check, which switches the language and
 * then calls the formatter. The number formatters take just the number and read the language from
 * shared state, so the switch has to come first in each case. FormatStr takes no part in this and
 * is tested without the fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "I18nTestSupport.h"
#include "game/core/GameTool.h"
#include "game/i18n/GameToolNumbers.h"
#include "game/i18n/LocalizationManager.h"

namespace {

using game::GameLanguage;
namespace GameTool = game::GameTool;

constexpr GameLanguage En = GameLanguage::English;
constexpr GameLanguage Id = GameLanguage::Indonesian;
constexpr GameLanguage Hi = GameLanguage::Hindi;
constexpr GameLanguage HiEn = GameLanguage::Hindi_English;
constexpr GameLanguage Pt = GameLanguage::Portuguese_BR;

template <class Input>
struct FormatCase {
    GameLanguage language;
    Input input;
    std::string expected;
};

// std::to_string writes six decimals for a floating input, so a failure for 12.5 is shown as
// 12.500000.
template <class Input>
std::string Describe(const FormatCase<Input>& c) {
    return std::string(game::GameLanguageName(c.language)) + " " + std::to_string(c.input);
}

class NumberFormatTest : public i18ntest::LanguageStateTest {
protected:
    // Input has to be named at the call, as in Check<double>: it can't be deduced from a braced
    // list, nor from a plain function passed as a std::function.
    template <class Input>
    void Check(const std::vector<FormatCase<Input>>& cases, const std::function<std::string(Input)>& format) {
        for (const auto& c : cases) {
            i18ntest::UseLanguage(c.language);
            EXPECT_EQ(format(c.input), c.expected) << Describe(c);
        }
    }
};

TEST_F(NumberFormatTest, OneCountNumberHasOneDecimalAndNoGrouping) {
    // Halves round away from zero: -12.25 gives -12.3. The double nearest to 0.15 lies just below
    // it, so rounding the exact binary value would give 0.1 and fail here. A number that rounds to
    // zero loses its minus, as -0.04 does.
    Check<double>({{En, 12.5, "12.5"},
                   {Id, 12.5, "12,5"},
                   {Hi, 12.5, "12.5"},
                   {HiEn, 12.5, "12.5"},
                   {Pt, 12.5, "12,5"},
                   {En, 0, "0.0"},
                   {Id, 0, "0,0"},
                   {En, -12.25, "-12.3"},
                   {Pt, -12.25, "-12,3"},
                   {En, 0.05, "0.1"},
                   {En, 0.04, "0.0"},
                   {En, -0.04, "0.0"},
                   {En, 9.95, "10.0"},
                   {Id, 9.95, "10,0"},
                   {En, 1234.56, "1234.6"},
                   {Hi, 1234567.89, "1234567.9"},
                   {Id, 1234567.89, "1234567,9"},
                   {En, 0.15, "0.2"}},
                  GameTool::OneCountNumber);
}

TEST_F(NumberFormatTest, TwoCountNumberHasTwoDecimalsAndNoGrouping) {
    // 2.675 and -3.005 are also stored slightly nearer to zero, yet must round as their decimal
    // text does, to 2.68 and -3.01. A carry can lengthen the whole part: 999.995 gives 1000.00.
    Check<double>({{En, 1234.5, "1234.50"},
                   {Id, 1234.5, "1234,50"},
                   {Hi, 1234.5, "1234.50"},
                   {HiEn, 1234.5, "1234.50"},
                   {Pt, 1234.5, "1234,50"},
                   {En, 0.5, "0.50"},
                   {Id, 0.5, "0,50"},
                   {En, 0, "0.00"},
                   {Pt, 0, "0,00"},
                   {En, -3.005, "-3.01"},
                   {Id, -3.005, "-3,01"},
                   {En, 2.675, "2.68"},
                   {En, 0.005, "0.01"},
                   {En, 0.004, "0.00"},
                   {En, -0.001, "0.00"},
                   {En, 999.995, "1000.00"},
                   {Hi, 1234567.891, "1234567.89"},
                   {En, 7, "7.00"}},
                  GameTool::TwoCountNumber);
}

TEST_F(NumberFormatTest, SimplifyNumberShortensFromOneThousandOn) {
    // The step is picked from the unrounded value: 999999 counts as thousands, its quotient
    // 999.999 rounds up, and the text is 1000.0K rather than 1.0M. Negative numbers lie below the
    // first step and keep their full digits. The suffix M stands for millions in English but for
    // billions in Indonesian.
    Check<double>(
        {// below the first step: general format
         {En, 999, "999"},
         {Id, 999, "999"},
         {En, 0, "0"},
         {En, 999.5, "999.5"},
         {Id, 999.5, "999,5"},
         {Pt, 999.5, "999,5"},
         {En, -5000, "-5000"},
         {Id, -2500000, "-2500000"},
         // thousands
         {En, 1000, "1.0K"},
         {Id, 1000, "1,0rb"},
         {Hi, 1000, "1.0K"},
         {HiEn, 1000, "1.0K"},
         {Pt, 1000, "1,0K"},
         {En, 1049, "1.0K"},
         {En, 1050, "1.1K"},
         {En, 999999, "1000.0K"},
         // millions
         {En, 1e6, "1.0M"},
         {En, 2500000, "2.5M"},
         {Id, 2500000, "2,5jt"},
         {Hi, 2500000, "2.5M"},
         {Pt, 2500000, "2,5M"},
         {Id, 999999999, "1000,0jt"},
         // billions
         {En, 3e9, "3.0B"},
         {Id, 3e9, "3,0M"},
         {Hi, 3e9, "3.0B"},
         {HiEn, 3e9, "3.0B"},
         {Pt, 3e9, "3,0B"},
         {En, 1.5e12, "1500.0B"}},
        GameTool::SimplifyNumber);
}

TEST_F(NumberFormatTest, SimplifyNumberIntWritesWholeGroupedQuotients) {
    // The quotient is rounded, not cut: 1499 gives 1K, 1500 gives 2K and 2.5e9 gives 3B. Grouping
    // then applies to the quotient: 1.5e14 / 1e9 is 150000, written 1,50,000B in Hindi but
    // 150,000B in Hindi_English. Below 1000 a fraction is kept.
    Check<double>({{En, 999, "999"},          {Id, 999.5, "999,5"},      {En, -5000, "-5000"},
                   {En, 1000, "1K"},          {En, 1499, "1K"},          {En, 1500, "2K"},
                   {Id, 1500, "2rb"},         {Pt, 1500, "2K"},          {Hi, 1500, "2K"},
                   {En, 1499999, "1M"},       {Id, 1499999, "1jt"},      {En, 1500000, "2M"},
                   {En, 999999, "1,000K"},    {Id, 999999, "1.000rb"},   {En, 2.5e9, "3B"},
                   {Id, 2.5e9, "3M"},         {En, 1.5e12, "1,500B"},    {Pt, 1.5e12, "1.500B"},
                   {Hi, 1.5e14, "1,50,000B"}, {HiEn, 1.5e14, "150,000B"}},
                  GameTool::SimplifyNumber_Int);
}

TEST_F(NumberFormatTest, IntToStringGroupsFromOneThousandOnOnly) {
    // Negative numbers are below the threshold too and stay ungrouped, even INT_MIN. Hindi groups
    // the last three digits and then pairs, so 1234567 is 12,34,567.
    Check<int>({{En, 999, "999"},
                {En, 0, "0"},
                {En, 1000, "1,000"},
                {Pt, 1000, "1.000"},
                {Id, 1000, "1.000"},
                {Hi, 1000, "1,000"},
                {En, -5000, "-5000"},
                {Pt, -5000, "-5000"},
                {Hi, -1234567, "-1234567"},
                {En, 1234567, "1,234,567"},
                {HiEn, 1234567, "1,234,567"},
                {Id, 1234567, "1.234.567"},
                {Pt, 1234567, "1.234.567"},
                {Hi, 1234567, "12,34,567"},
                {Hi, 100000, "1,00,000"},
                {Hi, INT_MAX, "2,14,74,83,647"},
                {En, INT_MAX, "2,147,483,647"},
                {En, INT_MIN, "-2147483648"}},
               GameTool::IntToString);
}

TEST_F(NumberFormatTest, IntToStringNewAlwaysGroups) {
    // Unlike IntToString, this groups negative numbers as well. INT_MIN is a case of its own
    // because its magnitude, 2147483648, does not fit an int.
    Check<int>({{En, 0, "0"},
                {En, 999, "999"},
                {En, 1234567, "1,234,567"},
                {HiEn, 1234567, "1,234,567"},
                {Id, 1234567, "1.234.567"},
                {Pt, 1234567, "1.234.567"},
                {Hi, 1234567, "12,34,567"},
                {Hi, 12345, "12,345"},
                {Hi, 123456789, "12,34,56,789"},
                {En, -5000, "-5,000"},
                {Hi, -1234567, "-12,34,567"},
                {Pt, -1234567, "-1.234.567"},
                {En, INT_MIN, "-2,147,483,648"}},
               GameTool::IntToString_new);
}

TEST_F(NumberFormatTest, ToCurrencyUsesTheLocalesSymbolAndPattern) {
    // The minus stands before the symbol and is dropped when the amount rounds to zero. The float
    // nearest to 999.995 is about 999.99499, yet $1,000.00 is expected, so rounding the float's
    // exact value would fail.
    Check<float>({{En, 1234.5f, "$1,234.50"},
                  {Id, 1234.5f, "Rp1.234,50"},
                  {Hi, 1234.5f, "\u20B91,234.50"},
                  {HiEn, 1234.5f, "\u20B91,234.50"},
                  {Pt, 1234.5f, "R$ 1.234,50"},
                  {En, 0, "$0.00"},
                  {Pt, 0, "R$ 0,00"},
                  {En, -1234.5f, "-$1,234.50"},
                  {Id, -1234.5f, "-Rp1.234,50"},
                  {Pt, -1234.5f, "-R$ 1.234,50"},
                  {Hi, -0.001f, "\u20B90.00"},
                  {En, 0.005f, "$0.01"},
                  {En, 0.1f, "$0.10"},
                  {Hi, 1234567.0f, "\u20B912,34,567.00"},
                  {HiEn, 1234567.0f, "\u20B91,234,567.00"},
                  {En, 999.995f, "$1,000.00"}},
                 game::LocalizationManager::ToCurrency);
}

// No language is chosen here, so the dots and the $ come from the language the fixture starts
// with.
TEST_F(NumberFormatTest, NumbersThatAreNotFiniteShowAsZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(GameTool::TwoCountNumber(nan), "0.00");
    EXPECT_EQ(GameTool::OneCountNumber(-inf), "0.0");
    EXPECT_EQ(GameTool::SimplifyNumber(nan), "0");
    EXPECT_EQ(GameTool::SimplifyNumber_Int(-inf), "0");
    EXPECT_EQ(game::LocalizationManager::ToCurrency(std::numeric_limits<float>::infinity()), "$0.00");
}

TEST(FormatStrTest, CutsLongTextsAtCharacters) {
    struct Case {
        std::string src;
        int length;
        std::string expected;
    };
    // The length counts code points, not bytes: नमस्ते has 6 of them in 18 bytes, so 6 leaves it
    // whole. The dots are added on top of the length, and a negative length acts like 0. An empty
    // text gets no dots even at 0, since nothing is cut.
    const std::vector<Case> cases = {
        {"abcdef", 3, "abc..."}, {"abcdef", 6, "abcdef"}, {"abcdef", 10, "abcdef"},
        {"abcdef", 0, "..."},    {"abcdef", -2, "..."},   {"", 0, ""},
        {"नमस्ते", 2, "नम..."},    {"नमस्ते", 6, "नमस्ते"},     {"João Silva", 4, "João..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTool::FormatStr(c.src, c.length), c.expected) << c.src << " " << c.length;
    }
}

}  // namespace
