/*
 * Pins down how the record macros and GameTool turn JSON into structs and structs into JSON. The
 * tests read small local records with JsonToObject or JsonDataToObject, or write them with
 * ObjectToJson, then compare whole records or exact text. A mapping that fails gives an empty
 * result and writes diagnostic lines, which a LogCapture collects; the capture has to exist before
 * the mapping call, or the lines are missed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/RecordJson.h"
#include "game/server/GameToolJson.h"
#include "support/LogCapture.h"

namespace {

using game::JsonValue;
namespace GameTool = game::GameTool;

// Stays an aggregate without constructors, because the tests build it with designated initialisers
// such as {.value = 1, .label = "a"}.
struct Leaf {
    int value = 0;
    std::string label;
    REELHOUSE_RECORD(Leaf, value, label)
};

struct Inner {
    std::vector<Leaf> items;
    REELHOUSE_RECORD(Inner, items)
};

// One field of every kind the mapping supports; some defaults are not zero so
// that "missing keeps the default" is visible.
struct Probe {
    // With a default of 7, a count that was reset to zero by a missing or null key would differ
    // from Probe{}.
    int count = 7;
    std::int64_t stamp = 0;
    float amount = 0.0F;
    double money = 0.0;
    bool flag = false;
    std::string text = "none";
    Inner inner;
    std::vector<int> numbers;
    std::vector<std::vector<int>> grid;
    // An empty optional is written as null rather than left out, and null or a missing key reads
    // back as empty.
    std::optional<std::string> network;
    // Takes JSON of whatever kind as it stands, so it is the one listed field here that has no
    // wrong kind.
    JsonValue any;
    int notMapped = 3;  // not listed: never read nor written
    REELHOUSE_RECORD(Probe, count, stamp, amount, money, flag, text, inner, numbers, grid, network, any)
};

struct Base {
    int code = 0;
    REELHOUSE_RECORD(Base, code)
};

// Naming Base in the macro brings its fields into the mapping: code is read and written along with
// name.
struct Derived : Base {
    std::string name;
    REELHOUSE_RECORD_EXTENDS(Derived, Base, name)
};

TEST(RecordMapping, MissingOrNullKeysKeepDefaults) {
    // The second text sets null on a number, a text, a record and a list; each must act like an
    // absent key and leave the default.
    for (const char* text : {"{}", R"({"count":null,"text":null,"inner":null,"numbers":null})"}) {
        auto probe = GameTool::JsonToObject<Probe>(text);
        ASSERT_TRUE(probe) << text;
        EXPECT_EQ(*probe, Probe{}) << text;
    }
}

TEST(RecordMapping, FillsEveryKindOfField) {
    // The second item has no label, so that element keeps Leaf's own default. The 99 for notMapped
    // counts as an unknown key and is dropped.
    auto probe = GameTool::JsonToObject<Probe>(R"({
        "count": 12, "stamp": 1700000000123, "amount": 2.25, "money": 10, "flag": true, "text": "hi",
        "inner": {"items": [{"value": 1, "label": "a"}, {"value": 2}]},
        "numbers": [3, 4], "grid": [[1], [], [2, 3]], "network": "max", "any": {"k": [1, "x"]},
        "notMapped": 99
    })");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 12);
    // The value needs more than 32 bits, so a detour through int would change it.
    EXPECT_EQ(probe->stamp, 1700000000123LL);
    EXPECT_EQ(probe->amount, 2.25F);
    EXPECT_EQ(probe->money, 10.0);  // a whole number into a double field
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->text, "hi");
    ASSERT_EQ(probe->inner.items.size(), 2U);
    EXPECT_EQ(probe->inner.items[0].label, "a");
    EXPECT_EQ(probe->inner.items[1].value, 2);
    EXPECT_EQ(probe->inner.items[1].label, "");
    EXPECT_EQ(probe->numbers, (std::vector<int>{3, 4}));
    // The empty middle list must keep its place, otherwise the third row would move to index 1.
    EXPECT_EQ(probe->grid, (std::vector<std::vector<int>>{{1}, {}, {2, 3}}));
    EXPECT_EQ(probe->network, "max");
    EXPECT_EQ(probe->any, JsonValue::parse(R"({"k":[1,"x"]})"));
    EXPECT_EQ(probe->notMapped, 3);
}

TEST(RecordMapping, UnknownAndDifferentlyCasedKeysAreIgnored) {
    // Neither "Count" nor "COUNT" may reach count, which therefore stays at 7; "text" shows that
    // the rest of the object is still read.
    auto probe =
        GameTool::JsonToObject<Probe>(R"({"Count": 5, "COUNT": 6, "extra": {"deep": [1]}, "text": "ok"})");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->text, "ok");
}

TEST(RecordMapping, WrongKindFailsTheRecordWithTheLogLine) {
    // The kind of the JSON value decides, not its worth: 5.0 is refused for an int although it
    // equals 5. 2147483648 is one above the largest 32-bit int, so it parses as a Long and fails
    // on range. List positions in the path count from zero, so the "2" in [1,"2"] is numbers[1].
    const struct {
        const char* text;
        const char* field;  // what the second log line names
    } cases[] = {
        {R"({"count":"5"})", "count: expected a whole number, found String"},
        {R"({"count":5.5})", "count: expected a whole number, found Double"},
        {R"({"count":5.0})", "count: expected a whole number, found Double"},
        {R"({"count":2147483648})", "count: expected a whole number in range, found Long"},
        {R"({"count":true})", "count: expected a whole number, found Boolean"},
        {R"({"stamp":[1]})", "stamp: expected a whole number, found Array"},
        {R"({"amount":"1.5"})", "amount: expected a number, found String"},
        {R"({"amount":1e300})", "amount: expected a number in float range, found Double"},
        {R"({"flag":1})", "flag: expected true or false, found Int"},
        {R"({"text":12})", "text: expected a text, found Int"},
        {R"({"inner":[]})", "inner: expected an object, found Array"},
        {R"({"numbers":{}})", "numbers: expected a list, found Object"},
        {R"({"numbers":[1,"2"]})", "numbers[1]: expected a whole number, found String"},
        {R"({"grid":[[1],[2,"x"]]})", "grid[1][1]: expected a whole number, found String"},
        {R"({"inner":{"items":[{"value":1},{"value":"2"}]}})",
         "inner.items[1].value: expected a whole number, found String"},
        {R"({"network":5})", "network: expected a text, found Int"},
    };
    for (const auto& c : cases) {
        // A new capture for each case starts with no lines, so the count of two below belongs to
        // this text alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(GameTool::JsonToObject<Probe>(c.text)) << c.text;
        // Must stop the test on a mismatch, since the next two checks index into the lines.
        ASSERT_EQ(log.Lines().size(), 2U) << c.text;
        EXPECT_EQ(log.Lines()[0], std::string(">>>>>json转model失败: ") + c.text);
        EXPECT_EQ(log.Lines()[1], std::string(">>>>>json field: ") + c.field);
    }
}

TEST(RecordMapping, TextThatIsNotARecordObjectYieldsNothing) {
    // In order: empty text, text that is no JSON, an object cut short, a list around a valid
    // object, and a JSON string whose content merely looks like an object. Only the first log line
    // is fixed for these.
    for (const char* text : {"", "not json", "{\"count\":", "[{\"count\":1}]", "\"{}\""}) {
        testsupport::LogCapture log;
        EXPECT_FALSE(GameTool::JsonToObject<Probe>(text)) << text;
        ASSERT_FALSE(log.Lines().empty()) << text;
        EXPECT_EQ(log.Lines()[0], std::string(">>>>>json转model失败: ") + text);
    }
}

TEST(RecordMapping, JsonDataToObjectLogsTheSerialisedValue) {
    testsupport::LogCapture log;
    // The input is already parsed, so there is no source text to quote; the log shows the value
    // written compactly, without spaces.
    EXPECT_FALSE(GameTool::JsonDataToObject<Probe>(JsonValue::array({1, 2})));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0], ">>>>>json转model失败: [1,2]");

    auto leaf = GameTool::JsonDataToObject<Leaf>(JsonValue::parse(R"({"value":4,"label":"z"})"));
    ASSERT_TRUE(leaf);
    EXPECT_EQ(leaf->value, 4);
}

TEST(RecordMapping, FailureLineMasksCredentials) {
    testsupport::LogCapture log;
    // The wrong kind of count forces the failure line. "authorization" is not a field of Probe, so
    // masking works on the logged text and not on mapped fields; the spaces after the colons
    // survive as well.
    EXPECT_FALSE(GameTool::JsonToObject<Probe>(R"({"authorization": "tok-123", "count": "x"})"));
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines()[0], R"(>>>>>json转model失败: {"authorization": "***", "count": "x"})");
}

TEST(RecordMapping, WritesEveryListedFieldInOrder) {
    Probe probe;
    probe.inner.items.push_back({.value = 1, .label = "a"});
    probe.numbers = {5};
    // Compared as text, because this is where field order, the ".0" on whole floats and the
    // explicit nulls show.
    EXPECT_EQ(
        GameTool::ObjectToJson(probe),
        R"({"count":7,"stamp":0,"amount":0.0,"money":0.0,"flag":false,"text":"none",)"
        R"("inner":{"items":[{"value":1,"label":"a"}]},"numbers":[5],"grid":[],"network":null,"any":null})");
}

struct Amount {
    float amount = 0.0F;
    REELHOUSE_RECORD(Amount, amount)
};

TEST(RecordMapping, FloatsAreWrittenInTheirShortestForm) {
    // 0.1F widened to double would print as 0.10000000149011612; the expected text is the shortest
    // one that still gives the same float. Whole values keep a decimal, as in 2.0, and small ones
    // use a two-digit exponent.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.05F, R"({"amount":0.05})"},  {0.1F, R"({"amount":0.1})"},
        {2.0F, R"({"amount":2.0})"},    {-1.25F, R"({"amount":-1.25})"},
        {1e-7F, R"({"amount":1e-07})"}, {123456.79F, R"({"amount":123456.79})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameTool::ObjectToJson(Amount{.amount = c.value}), c.text);
        // Reading the expected text back proves that the short form loses nothing, hence the exact
        // comparison below.
        auto back = GameTool::JsonToObject<Amount>(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->amount, c.value) << c.text;
    }
}

TEST(RecordMapping, RoundTripKeepsEveryField) {
    Probe probe;
    probe.count = -4;
    // Lies below the 32-bit range, so the sign and the full width are both tested.
    probe.stamp = -9000000000LL;
    probe.amount = 0.1F;  // not exact in binary: written as 0.1, read back bit for bit
    probe.money = 1234.56;
    probe.flag = true;
    probe.text = "ünïcode \"quoted\"";
    probe.inner.items = {{.value = 1, .label = "x"}, {.value = 2, .label = ""}};
    probe.grid = {{}, {1, 2}};
    probe.network = "max";
    // The null inside the list must survive as an element.
    probe.any = JsonValue::parse(R"({"a":[true,null]})");
    auto back = GameTool::JsonToObject<Probe>(GameTool::ObjectToJson(probe));
    ASSERT_TRUE(back);
    // Compares the whole record; numbers was left empty and has to come back empty.
    EXPECT_EQ(*back, probe);
}

TEST(RecordMapping, ExtendedRecordListsBaseFieldsFirst) {
    Derived derived;
    derived.code = 3;
    derived.name = "n";
    EXPECT_EQ(GameTool::ObjectToJson(derived), R"({"code":3,"name":"n"})");
    // The keys come in the opposite order to the one written above: order matters for output, not
    // for reading.
    auto back = GameTool::JsonToObject<Derived>(R"({"name":"m","code":9})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->code, 9);
    EXPECT_EQ(back->name, "m");
}

}  // namespace
