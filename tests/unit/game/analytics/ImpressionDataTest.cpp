/*
 * Pins down how impression JSON from two ad sources is reduced to a triple of id, network name and
 * revenue. Both suites share one case type and compare whole triples; ImpressionData gets one id
 * as an argument, while ISImpressionData works from its JSON alone. Bad input does not raise an
 * error: gaps are filled with NONE_ID, NONE_NAME or an empty revenue.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/analytics/ImpressionData.h"

namespace {

using game::AdsInfo;

struct ImpressionCase {
    const char* label;
    const char* json;
    AdsInfo expected;
};

class ImpressionDataTest : public ::testing::TestWithParam<ImpressionCase> {};

TEST_P(ImpressionDataTest, GivesTheNetworkTriple) {
    // The id "hx-7" is passed in for every case but may appear only in the result for the HyprMx
    // group.
    EXPECT_EQ(game::ImpressionData(GetParam().json).GetAdsInfo("hx-7"), GetParam().expected);
}

// The HyprMx group wins even though that case also has a network name and a placement. For the
// marketplace type "mp", the ad group's name serves as the id.
INSTANTIATE_TEST_SUITE_P(
    Rules, ImpressionDataTest,
    ::testing::Values(
        ImpressionCase{"hyprmxGroup",
                       R"({"adgroup_name":"HyprMx rewarded","network_name":"n","network_placement_id":"p",)"
                       R"("publisher_revenue":"0.02"})",
                       {"hx-7", "hyprmx", "0.02"}},
        ImpressionCase{"namedNetwork", R"({"network_name":"net","network_placement_id":"pl","publisher_revenue":"0.1"})",
                       {"pl", "net", "0.1"}},
        ImpressionCase{"marketplace", R"({"adgroup_type":"mp","adgroup_name":"group 1","publisher_revenue":"0.3"})",
                       {"group 1", "marketplace", "0.3"}},
        ImpressionCase{"nameOnly", R"({"network_name":"net","publisher_revenue":"0.4"})", {"NONE_ID", "net", "0.4"}},
        ImpressionCase{"placementOnly", R"({"network_placement_id":"pl"})", {"pl", "NONE_NAME", ""}},
        ImpressionCase{"empty", "{}", {"NONE_ID", "NONE_NAME", ""}},
        ImpressionCase{"unreadable", "not json", {"NONE_ID", "NONE_NAME", ""}},
        // A value of the wrong kind reads as empty.
        ImpressionCase{"numberRevenue", R"({"network_name":"net","publisher_revenue":0.5})", {"NONE_ID", "net", ""}}),
    [](const auto& param) { return std::string(param.param.label); });

class ISImpressionDataTest : public ::testing::TestWithParam<ImpressionCase> {};

TEST_P(ISImpressionDataTest, GivesTheNetworkTriple) {
    game::ISImpressionData impression(GetParam().json);
    EXPECT_EQ(impression.GetAdsInfo(), GetParam().expected);
    // The text is kept exactly as it came in, even when it cannot be read as an object.
    EXPECT_EQ(impression.json, GetParam().json);
}

// The instance id decides whether there is an id at all, but its value is not used: with
// instanceId "7" the result carries the auction id "a1", and without it NONE_ID, although the
// auction id is present.
INSTANTIATE_TEST_SUITE_P(
    Rules, ISImpressionDataTest,
    ::testing::Values(ImpressionCase{"full", R"({"auctionId":"a1","adNetwork":"net","instanceId":"7","revenue":"0.2"})",
                                     {"a1", "net", "0.2"}},
                      ImpressionCase{"noInstance", R"({"auctionId":"a1","adNetwork":"net","revenue":"0.2"})",
                                     {"NONE_ID", "net", "0.2"}},
                      ImpressionCase{"nothing", R"({"auctionId":"a1"})", {"NONE_ID", "NONE_NAME", ""}},
                      ImpressionCase{"instanceOnly", R"({"auctionId":"a1","instanceId":"7"})", {"a1", "NONE_NAME", ""}},
                      ImpressionCase{"unreadable", "[1,2]", {"NONE_ID", "NONE_NAME", ""}}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
