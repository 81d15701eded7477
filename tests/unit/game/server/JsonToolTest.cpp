/*
 * Checks how loosely typed JSON values are turned into numbers and text, and which texts count as
 * JSON at all. For the getters, Payload puts a snippet under one key, the getter reads it with a
 * default, and the numeric tests also compare the captured log. A null or missing key gives the
 * default silently. A value that a numeric getter can't convert gives the default too, but writes
 * one log line.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/server/GameToolJson.h"
#include "game/server/JsonCheck.h"
#include "game/server/JsonTool.h"
#include "support/LogCapture.h"

namespace {

using game::JsonTool;
using game::JsonValue;

// Each case reads the key "n" of {"n": <json>}; an empty json means the key is
// missing. log is a part the one log line must contain, or empty for no line.
struct IntCase {
    const char* json;
    int expected;
    const char* log;
};

JsonValue Payload(const char* json) {
    // An empty snippet can't be pasted in, as {"n":} is not JSON, so it stands for the absent key.
    if (std::string(json).empty()) {
        return JsonValue::object();
    }
    // The snippet is pasted in as it is, so text cases carry their own quotes.
    return JsonValue::parse(std::string("{\"n\":") + json + "}");
}

TEST(JsonToolGetInt, ConvertsByKind) {
    // The default of -1 tells a failed read from the texts "" and "-", which count as 0. Numbers
    // and texts differ on overflow: the number 2147483648 wraps to its low 32 bits, while the same
    // digits as text are refused and logged. They differ on fractions too: the number 2.6 rounds
    // to 3, but the text "7.9" is cut to 7.
    const IntCase cases[] = {
        {"", -1, ""},
        {"null", -1, ""},
        {"7", 7, ""},
        {"-7", -7, ""},
        {"4294967301", 5, ""},                // 2^32 + 5: low 32 bits
        {"2147483648", -2147483647 - 1, ""},  // 2^31: low 32 bits
        {"2.5", 2, ""},                       // halves to even
        {"3.5", 4, ""},
        {"-3.5", -4, ""},
        {"-2.5", -2, ""},
        {"0.5", 0, ""},
        {"2.6", 3, ""},
        {"-2.4", -2, ""},
        {"1e20", -1, "JsonTool:GetInt error3:Double,key:n 1e+20"},  // no 32-bit integer is near
        {"true", 1, ""},
        {"false", 0, ""},
        {"\"7.9\"", 7, ""},  // text stops at "."
        {"\"12.9\"", 12, ""},
        {"\"-12\"", -12, ""},
        {"\"-12.x\"", -12, ""},
        {"\"\"", 0, ""},
        {"\"-\"", 0, ""},
        {"\"2147483647\"", 2147483647, ""},
        {"\"-2147483648\"", -2147483647 - 1, ""},
        {"\"7a\"", -1, "JsonTool:GetInt error2:n"},
        {"\"+5\"", -1, "JsonTool:GetInt error2:n"},
        {"\" 5\"", -1, "JsonTool:GetInt error2:n"},
        {"\"1-2\"", -1, "JsonTool:GetInt error2:n"},
        {"\"2147483648\"", -1, "JsonTool:GetInt error2:n"},  // would not fit
        {"{\"a\":1}", -1, "JsonTool:GetInt error1:Object,key:n {\"a\":1}"},
        {"[1,2]", -1, "JsonTool:GetInt error1:Array,key:n [1,2]"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the lines of earlier cases out of the count.
        testsupport::LogCapture log;
        EXPECT_EQ(JsonTool::GetInt(Payload(c.json), "n", -1), c.expected) << c.json;
        if (std::string(c.log).empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.json;
        } else {
            // This has to stop the test on failure, because the next line reads element 0.
            ASSERT_EQ(log.Lines().size(), 1U) << c.json;
            EXPECT_EQ(log.Lines()[0], c.log) << c.json;
        }
    }
}

TEST(JsonToolGetInt, NonObjectContainerGivesDefault) {
    EXPECT_EQ(JsonTool::GetInt(JsonValue::array({1, 2}), "n", 9), 9);
    // A key is looked up only in an object; a text equal to the key is no match.
    EXPECT_EQ(JsonTool::GetInt(JsonValue("n"), "n", 9), 9);
}

struct LongCase {
    const char* json;
    std::int64_t expected;
    const char* log;
};

TEST(JsonToolGetLong, ConvertsByKindIn64Bits) {
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    // 4294967301, which wraps to 5 in GetInt, stays whole here. Text is again cut at the dot while
    // numbers round, and text past the 64-bit range is refused: the minimum is still read, but one
    // above the maximum gives the default.
    const LongCase cases[] = {
        {"", -1, ""},
        {"null", -1, ""},
        {"4294967301", 4294967301LL, ""},
        {"18446744073709551615", -1, ""},  // 2^64 - 1: low 64 bits
        {"2.5", 2, ""},
        {"-3.5", -4, ""},
        {"1700000000.5", 1700000000LL, ""},
        {"1e30", -1, "JsonTool:GetLong error3:Double,key:n 1e+30"},
        {"true", 1, ""},
        {"\"1700000000123.9\"", 1700000000123LL, ""},
        {"\"-9223372036854775808\"", kMin, ""},
        {"\"9223372036854775808\"", -1, "JsonTool:GetLong error2:n"},
        {"\"12e3\"", -1, "JsonTool:GetLong error2:n"},
        {"{}", -1, "JsonTool:GetLong error1:Object,key:n {}"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        EXPECT_EQ(JsonTool::GetLong(Payload(c.json), "n", -1), c.expected) << c.json;
        if (std::string(c.log).empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.json;
        } else {
            ASSERT_EQ(log.Lines().size(), 1U) << c.json;
            EXPECT_EQ(log.Lines()[0], c.log) << c.json;
        }
    }
}

TEST(JsonToolToLong, ConvertsOneValue) {
    // ToLong takes the value itself instead of a container and a key. The conversion is the same:
    // null gives the default, and 3.5 rounds to the even 4.
    EXPECT_EQ(JsonTool::ToLong(JsonValue(nullptr), "t", 5), 5);
    EXPECT_EQ(JsonTool::ToLong(JsonValue("42"), "t", 5), 42);
    EXPECT_EQ(JsonTool::ToLong(JsonValue(3.5), "t", 5), 4);
}

struct FloatCase {
    const char* json;
    float expected;
    const char* log;
};

TEST(JsonToolGetFloat, ConvertsByKind) {
    // Text needs a digit here: "" and "-" give the default and a log line, where GetInt gives 0.
    // An exponent is refused in text but read in a number; 1e300 then fails because the largest
    // float is about 3.4e38.
    const FloatCase cases[] = {
        {"", -1.0F, ""},
        {"null", -1.0F, ""},
        {"3", 3.0F, ""},
        {"1.25", 1.25F, ""},
        {"-0.75", -0.75F, ""},
        {"true", 1.0F, ""},
        {"false", 0.0F, ""},
        {"\"1.25\"", 1.25F, ""},
        {"\"-0.5\"", -0.5F, ""},
        {"\"12\"", 12.0F, ""},
        {"\"1e3\"", -1.0F, "JsonTool:GetFloat error2:n"},
        {"\"1.2.3\"", -1.0F, "JsonTool:GetFloat error2:n"},
        {"\"\"", -1.0F, "JsonTool:GetFloat error2:n"},
        {"\"-\"", -1.0F, "JsonTool:GetFloat error2:n"},
        {"\"1-\"", -1.0F, "JsonTool:GetFloat error2:n"},
        {"1e300", -1.0F, "JsonTool:GetFloat error3:Double,key:n 1e+300"},  // beyond float
        {"[0.5]", -1.0F, "JsonTool:GetFloat error1:Array,key:n [0.5]"},
    };
    for (const auto& c : cases) {
        testsupport::LogCapture log;
        // Comparing floats exactly works because 1.25, 0.75 and 0.5 have exact binary forms.
        EXPECT_EQ(JsonTool::GetFloat(Payload(c.json), "n", -1.0F), c.expected) << c.json;
        if (std::string(c.log).empty()) {
            EXPECT_TRUE(log.Lines().empty()) << c.json;
        } else {
            ASSERT_EQ(log.Lines().size(), 1U) << c.json;
            EXPECT_EQ(log.Lines()[0], c.log) << c.json;
        }
    }
}

TEST(JsonToolGetString, GivesTextOfTheValue) {
    // An empty text is a value and comes back as such; only null or a missing key gives the
    // default. An array is returned as its JSON text.
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {"", "dflt"}, {"null", "dflt"}, {"\"abc\"", "abc"}, {"\"\"", ""},   {"12", "12"},
        {"-3", "-3"}, {"1.5", "1.5"},   {"true", "true"},   {"[1]", "[1]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonTool::GetString(Payload(c.json), "n", "dflt"), c.expected) << c.json;
    }
}

TEST(JsonToolErrorLines, MaskCredentials) {
    testsupport::LogCapture log;
    auto payload = JsonValue::parse(R"({"exist":{"user_id":3,"authorization":"secret-token"}})");
    // An object can't become an int, so GetInt gives the default and logs the object's JSON,
    // credentials included unless they are masked.
    EXPECT_EQ(JsonTool::GetInt(payload, "exist", 0), 0);
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_EQ(log.Lines()[0].find("secret-token"), std::string::npos) << log.Lines()[0];
    // The key stays readable and only its value is replaced.
    EXPECT_NE(log.Lines()[0].find("\"authorization\":\"***\""), std::string::npos) << log.Lines()[0];
}

TEST(JsonToolKeys, ContainsKeyAndJsonHasKeyOnlyForObjects) {
    auto payload = JsonValue::parse(R"({"data":null,"code":0})");
    // ContainsKey and JsonHasKey run over the same table and must agree. An array element or a
    // text equal to the key does not count as having it.
    const struct {
        JsonValue value;
        const char* key;
        bool expected;
    } cases[] = {
        {payload, "data", true},  // present even when null
        {payload, "code", true},
        {payload, "Code", false},  // names are case-sensitive
        {payload, "time", false},
        {JsonValue::array({"data"}), "data", false},
        {JsonValue("data"), "data", false},
        {JsonValue(), "data", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JsonTool::ContainsKey(c.value, c.key), c.expected) << c.value.dump() << " " << c.key;
        EXPECT_EQ(game::GameTool::JsonHasKey(c.value, c.key), c.expected) << c.value.dump() << " " << c.key;
    }
}

TEST(JsonCheckIsJson, AcceptsOnlyWrappedWellFormedJson) {
    // After trimming, the text must be exactly one object or array, and everything inside must
    // parse. 123 and null are legal JSON but not wrapped, and {} {} has the right first and last
    // bracket but holds two values. A leading tab fails although JSON itself allows it as blank
    // space.
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"{}", true},
        {"[]", true},
        {" \r\n{\"code\":0,\"data\":{}}\r\n ", true},
        {"[{\"a\":{\"b\":[1,2.5,{\"c\":null}]}},\"x\\\"y\\u00e9\"]", true},
        {"{\"t\":\"\\n\\t\\\\\"}", true},
        {"", false},
        {"   ", false},
        {"{", false},
        {"}", false},
        {"\t{}", false},  // only spaces, CR and LF are trimmed
        {"{]", false},
        {"[}", false},
        {"\"text\"", false},
        {"123", false},
        {"null", false},
        {"{} {}", false},
        {"{\"a\":\"b}", false},         // unclosed quote
        {"{\"a\":\"\\q\"}", false},     // bad escape
        {"{\"a\":[1}", false},          // mismatched nesting
        {"{\"a\" 1}", false},           // missing ":"
        {"{\"a\":1,,\"b\":2}", false},  // doubled ","
        {"[1,2,]", false},              // trailing ","
        {"{a:1}", false},               // unquoted key
        {"<html>{}</html>", false},
    };
    for (const auto& c : cases) {
        // The square brackets in the message make blanks at either end of the input visible.
        EXPECT_EQ(game::JsonCheck::IsJson(c.text), c.expected) << "[" << c.text << "]";
    }
}

}  // namespace
