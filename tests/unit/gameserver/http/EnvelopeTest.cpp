// The success envelope is written around its payload's text; it must be the
// very text a dump of the whole envelope gives, whatever the payload.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "base/JsonDump.h"
#include "gameserver/http/Envelope.h"

namespace {

using nlohmann::json;

// The name becomes the test's suffix through the lambda at the instantiation, so it has to be
// unique and free of spaces.
struct PayloadCase {
    const char* name;
    json data;
};

class EnvelopeOfPayload : public ::testing::TestWithParam<PayloadCase> {};

// Both writers are compared byte for byte with the full dump. nlohmann's json object sorts its
// keys, so the text they build must run code, data, message, time, whatever order the initializer
// uses.
TEST_P(EnvelopeOfPayload, IsTheDumpOfTheWholeEnvelope) {
    const json& data = GetParam().data;
    const std::int64_t now = 1766534400;
    json whole = {{"code", 0}, {"message", ""}, {"data", data}, {"time", now}};
    EXPECT_EQ(gameserver::Envelope::Success(data, now), base::DumpJson(whole));
    EXPECT_EQ(gameserver::Envelope::SuccessWithText(base::DumpJson(data), now), base::DumpJson(whole));
}

// The large number is 2^53 + 1, which a double cannot hold, so a detour through floating point
// would show. The string with the invalid byte is split in two because "\xffb" would be read as
// one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Envelope, EnvelopeOfPayload,
    ::testing::Values(PayloadCase{"EmptyObject", json::object()}, PayloadCase{"Null", nullptr},
                      PayloadCase{"List", json::array({1, "two", 3.5})},
                      PayloadCase{"NestedWithUnicode", {{"name", "पैसा €"}, {"z", {{"a", true}}}}},
                      PayloadCase{"InvalidUtf8IsReplaced", {{"bad", std::string("a\xff" "b")}}},
                      PayloadCase{"NegativeAndLargeNumbers", {{"n", -12}, {"big", 9007199254740993LL}}}),
    [](const ::testing::TestParamInfo<PayloadCase>& paramInfo) { return std::string(paramInfo.param.name); });

// The message appears twice, as itself and as the only element of errors, and a failure has no
// data key at all.
TEST(EnvelopeFailure, CarriesTheCodeTheMessageAndTheFormsText) {
    json parsed = json::parse(gameserver::Envelope::Failure(1003, "bad parameter", 7));
    EXPECT_EQ(parsed["code"], 1003);
    EXPECT_EQ(parsed["message"], "bad parameter");
    EXPECT_EQ(parsed["errors"], json::array({"bad parameter"}));
    EXPECT_EQ(parsed["time"], 7);
    EXPECT_FALSE(parsed.contains("data"));
}

}  // namespace
