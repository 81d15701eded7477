/*
 * Checks the conversions between decimal amounts and whole cents or millionths of a dollar, and
 * the test for amounts finer than a cent. Results are compared as JSON text, where a stray binary
 * digit would show.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameserver/Money.h"
#include "support/CaseNames.h"

namespace gameserver {
namespace {

TEST(MoneyUnits, DecimalAmountsBecomeExactCentsAndGoBackWithTwoPlacesAtMost) {
    // In doubles 0.1 + 0.2 is slightly more than 0.3, so the conversion has to round to reach 30.
    EXPECT_EQ(Money::CentsFromCredits(0.1 + 0.2), 30);
    EXPECT_EQ(nlohmann::json(Money::CreditsFromCents(30)).dump(), "0.3");
    EXPECT_EQ(nlohmann::json(Money::CreditsFromCents(10 + 20)).dump(),
              nlohmann::json(Money::CreditsFromCents(30)).dump());
    EXPECT_EQ(nlohmann::json(Money::CreditsFromCents(123456789)).dump(), "1234567.89");
    EXPECT_EQ(nlohmann::json(Money::CreditsFromCents(0)).dump(), "0.0");
    EXPECT_EQ(Money::MicrosFromDollars(0.0125), 12500);
    EXPECT_EQ(nlohmann::json(Money::DollarsFromMicros(12500 + 2000)).dump(), "0.0145");
}

struct WholeCentsCase {
    std::string name;
    double credits;
    bool whole;
};

class WholeCents : public ::testing::TestWithParam<WholeCentsCase> {};

TEST_P(WholeCents, TellsWholeCentsFromFractionsOfACent) {
    EXPECT_EQ(Money::IsWholeCents(GetParam().credits), GetParam().whole);
}

// 0.005 is half a cent and 0.125 is 12.5 cents, so both are refused; NaN must also give false.
INSTANTIATE_TEST_SUITE_P(
    Amounts, WholeCents,
    ::testing::Values(WholeCentsCase{"ten cents", 0.1, true}, WholeCentsCase{"one cent", 0.01, true},
                      WholeCentsCase{"ninety nine cents", 0.99, true}, WholeCentsCase{"a million", 1e6, true},
                      WholeCentsCase{"half a cent", 0.005, false}, WholeCentsCase{"an eighth", 0.125, false},
                      WholeCentsCase{"not a number", std::nan(""), false}),
    testsupport::NameField{});

}  // namespace
}  // namespace gameserver
