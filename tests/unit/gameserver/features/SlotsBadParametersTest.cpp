// Every slot endpoint refuses bad parameters with 1003 and changes nothing.

#include "support/CaseNames.h"
#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

using Params = std::map<std::string, std::string>;

struct BadCase {
    std::string name;
    std::string path;
    Params params;
};

Params With(Params base, const Params& changes) {
    for (const auto& [name, value] : changes) {
        if (value == "<none>")
            base.erase(name);
        else
            base[name] = value;
    }
    return base;
}

const Params kAd = {
    {"network_id", "10001_TestNetwork"}, {"network_name", "TestNetwork"}, {"network_worth", "0.3"}};
const Params kUnlock = {
    {"network_id", "10016_TestNetwork"}, {"network_name", "TestNetwork"}, {"slots_id", "5"}};
const std::string kGoodBatch =
    R"([{"id":0,"data":[1],"multiple_info":[{"network_name":null,"network_id":null}]}])";

class SlotsBadParameters : public SlotsFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SlotsBadParameters, AreRefusedWith1003AndChangeNothing) {
    json stored = Stored(player_);
    json answer = Send(player_, GetParam().path, GetParam().params);
    EXPECT_EQ(answer["code"], 1003) << answer.dump();
    EXPECT_EQ(Stored(player_), stored);
}

std::vector<BadCase> BadCases() {
    return {
        {"reward with slots info that is not json", "slots/reward", {{"slots_info", "[{"}}},
        {"reward with slots info that is not a list",
         "slots/reward",
         {{"slots_info", R"({"id":0,"data":[1]})"}}},
        {"reward with a batch that is not an object", "slots/reward", {{"slots_info", "[7]"}}},
        {"reward with a batch without an id", "slots/reward", {{"slots_info", R"([{"data":[1]}])"}}},
        {"reward with a negative batch id", "slots/reward", {{"slots_info", R"([{"id":-1,"data":[1]}])"}}},
        {"reward with a batch id that is text",
         "slots/reward",
         {{"slots_info", R"([{"id":"0","data":[1]}])"}}},
        {"reward with data that is not a list", "slots/reward", {{"slots_info", R"([{"id":0,"data":1}])"}}},
        {"reward with a theme that is text", "slots/reward", {{"slots_info", R"([{"id":0,"data":["1"]}])"}}},
        {"reward with multiple info that is not a list",
         "slots/reward",
         {{"slots_info", R"([{"id":0,"data":[1],"multiple_info":{}}])"}}},
        {"reward with a multiple info entry that is not an object",
         "slots/reward",
         {{"slots_info", R"([{"id":0,"data":[1],"multiple_info":[3]}])"}}},
        {"reward with half a triple", "slots/reward",
         With(kAd, {{"network_worth", "<none>"}, {"slots_info", kGoodBatch}})},
        {"reward with a worth that is no number", "slots/reward", With(kAd, {{"network_worth", "0.3.1"}})},
        {"wheel without a triple", "span/reward", {}},
        {"wheel without a network name", "span/reward", With(kAd, {{"network_name", "<none>"}})},
        {"wheel with an empty network id", "span/reward", With(kAd, {{"network_id", ""}})},
        {"wheel with a network id of odd characters", "span/reward",
         With(kAd, {{"network_id", "10001;drop"}})},
        {"wheel with a negative worth", "span/reward", With(kAd, {{"network_worth", "-1"}})},
        {"unlock of theme 0", "slots/new_life", With(kUnlock, {{"slots_id", "0"}})},
        {"unlock of theme 13", "slots/new_life", With(kUnlock, {{"slots_id", "13"}})},
        {"unlock of a theme that is text", "slots/new_life", With(kUnlock, {{"slots_id", "five"}})},
        {"unlock without a theme", "slots/new_life", With(kUnlock, {{"slots_id", "<none>"}})},
        {"unlock without a network id", "slots/new_life", With(kUnlock, {{"network_id", "<none>"}})},
        {"rounds by ad without a triple", "slots/add", {}},
        {"rounds by ad with a long network name", "slots/add",
         With(kAd, {{"network_name", std::string(129, 'n')}})},
        {"bought rounds of currency 3", "slots/organic_add", {{"type", "3"}}},
        {"bought rounds of no currency", "slots/organic_add", {}},
        {"bought rounds of a currency that is text", "slots/organic_add", {{"type", "money"}}},
        {"organic video of type 2", "slots/organic_video", With(kAd, {{"type", "2"}})},
        {"organic video without a triple", "slots/organic_video", {{"type", "3"}}},
        {"interstitial report of type 500", "slots/inter", With(kAd, {{"type", "500"}})},
        {"interstitial report of type 506", "slots/inter", With(kAd, {{"type", "506"}})},
        {"interstitial report without a triple", "slots/inter", {{"type", "501"}}},
    };
}

INSTANTIATE_TEST_SUITE_P(Endpoints, SlotsBadParameters, ::testing::ValuesIn(BadCases()),
                         testsupport::NameField{});

}  // namespace
}  // namespace gameserver::test
