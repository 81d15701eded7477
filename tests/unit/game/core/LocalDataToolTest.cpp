/*
 * These tests pin down how values are laid out in the shared preference store as well as what
 * comes back through the typed getters and setters. Most of them write through the tool and look
 * at the raw key with store(), or plant a raw value and read it through the tool, so a change of
 * key suffix or text format fails even if the round trip still works. The fixture gives each test
 * an empty in-memory store. A second, parameterized fixture builds on it to falsify array lengths
 * and to collect the log lines that the reads then produce.
 */
#include "game/core/LocalDataTool.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

using game::LocalDataTool;

class LocalDataToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The memory store is opened before the wipe, so DeleteAll works on that one. The wipe is
        // needed because Prefs::Shared() is one object for the whole process, and keys of an
        // earlier test would otherwise still be there.
        store().OpenInMemory();
        store().DeleteAll();
    }
    static engine::Prefs& store() { return engine::Prefs::Shared(); }
};

TEST_F(LocalDataToolTest, BoolIsTheTextTrueOrFalseUnderKeyPlusBool) {
    EXPECT_FALSE(LocalDataTool::GetBool("Flag"));
    LocalDataTool::SetBool("Flag", true);
    EXPECT_EQ(store().GetString("FlagBool"), "True");
    // The bare name stays free, so a bool called "Flag" cannot collide with a long, int or string
    // stored under exactly "Flag".
    EXPECT_FALSE(store().HasKey("Flag"));
    EXPECT_TRUE(LocalDataTool::GetBool("Flag"));
    LocalDataTool::SetBool("Flag", false);
    EXPECT_EQ(store().GetString("FlagBool"), "False");
    EXPECT_FALSE(LocalDataTool::GetBool("Flag"));
}

TEST_F(LocalDataToolTest, BoolTextsThatAreNotBooleansReadAsFalse) {
    struct Case {
        const char* text;
        bool value;
    };
    // Letter case and surrounding blanks are ignored, but the word must otherwise match in full: "
    // TRUE " is true while "Truee" is false. Numbers and synonyms such as "1" and "yes" do not
    // count as true.
    const Case cases[] = {{"True", true}, {"true", true}, {" TRUE ", true}, {"False", false}, {"1", false},
                          {"yes", false}, {"", false},    {"Truee", false}};
    for (const auto& c : cases) {
        store().SetString("FlagBool", c.text);
        EXPECT_EQ(LocalDataTool::GetBool("Flag"), c.value) << '"' << c.text << '"';
    }
    // The text is removed first, so GetBool meets nothing but an int under the key.
    store().DeleteKey("FlagBool");
    store().SetInt("FlagBool", 1);  // another kind than text
    EXPECT_FALSE(LocalDataTool::GetBool("Flag"));
}

TEST_F(LocalDataToolTest, LongIsItsDecimalText) {
    EXPECT_EQ(LocalDataTool::GetLong("Stamp"), 0);
    // This is 2 to the power of 40, which does not fit in 32 bits, so a narrowing anywhere on the
    // way would change the result. The key has no suffix here, unlike that of a bool.
    LocalDataTool::SetLong("Stamp", 1099511627776LL);
    EXPECT_EQ(store().GetString("Stamp"), "1099511627776");
    EXPECT_EQ(LocalDataTool::GetLong("Stamp"), 1099511627776LL);
    LocalDataTool::SetLong("Stamp", -42);
    EXPECT_EQ(LocalDataTool::GetLong("Stamp"), -42);
}

TEST_F(LocalDataToolTest, LongHoldingOtherTextReadsAsZero) {
    // The whole text has to be a number that fits: "12ab" is not read as 12, and the twenty nines
    // exceed the 64-bit maximum of 9223372036854775807 and give 0 instead of a clamped value.
    for (const char* text : {"12ab", "", "abc", "99999999999999999999"}) {
        store().SetString("Stamp", text);
        EXPECT_EQ(LocalDataTool::GetLong("Stamp"), 0) << text;
    }
}

TEST_F(LocalDataToolTest, NativeKindsReadTheCallersDefaultWhenAbsent) {
    EXPECT_EQ(LocalDataTool::GetInt("I", 7), 7);
    EXPECT_FLOAT_EQ(LocalDataTool::GetFloat("F", 1.5f), 1.5f);
    EXPECT_EQ(LocalDataTool::GetString("S", "none"), "none");
    // Zero and the empty string are real values. Once they are stored, the caller's defaults 7 and
    // "none" must no longer show through.
    LocalDataTool::SetInt("I", 0);
    LocalDataTool::SetFloat("F", 2.25f);
    LocalDataTool::SetString("S", "");
    EXPECT_EQ(LocalDataTool::GetInt("I", 7), 0);
    // The different default, 9, proves that a zero was really written: a missing key would return
    // 9.
    EXPECT_EQ(store().GetInt("I", 9), 0);
    EXPECT_FLOAT_EQ(store().GetFloat("F"), 2.25f);
    EXPECT_EQ(LocalDataTool::GetString("S", "none"), "");
}

TEST_F(LocalDataToolTest, ArraysStoreLengthAndNumberedElements) {
    // The key is the name, then the kind, then the index. "GuideIntArray" without an index holds
    // the length 3, and "GuideIntArray0" to "GuideIntArray2" hold 4, 5 and 6. As the kind is part
    // of the key, arrays of different kinds may share a name.
    LocalDataTool::SetIntArray("Guide", {4, 5, 6});
    EXPECT_EQ(store().GetInt("GuideIntArray"), 3);
    EXPECT_EQ(store().GetInt("GuideIntArray0"), 4);
    EXPECT_EQ(store().GetInt("GuideIntArray2"), 6);
    EXPECT_EQ(LocalDataTool::GetIntArray("Guide"), (std::vector<int>{4, 5, 6}));

    LocalDataTool::SetFloatArray("Speeds", {0.5f, 1.5f});
    EXPECT_EQ(store().GetInt("SpeedsFloatArray"), 2);
    EXPECT_FLOAT_EQ(store().GetFloat("SpeedsFloatArray1"), 1.5f);
    EXPECT_EQ(LocalDataTool::GetFloatArray("Speeds"), (std::vector<float>{0.5f, 1.5f}));

    // The empty text in the middle must survive as an element of its own, so the length stays 3
    // and "c" keeps index 2.
    LocalDataTool::SetStringArray("Names", {"a", "", "c"});
    EXPECT_EQ(store().GetInt("NamesStringArray"), 3);
    EXPECT_EQ(store().GetString("NamesStringArray2"), "c");
    EXPECT_EQ(LocalDataTool::GetStringArray("Names"), (std::vector<std::string>{"a", "", "c"}));
}

TEST_F(LocalDataToolTest, EmptyArraysReadAsEmptyIntsOrOneDefaultElement) {
    EXPECT_TRUE(LocalDataTool::GetIntArray("Never").empty());
    // Unlike the int getter, the float and string getters answer a missing array with one element
    // holding the default, so their callers cannot use an empty result as the sign of absence.
    EXPECT_EQ(LocalDataTool::GetFloatArray("Never", 3.0f), (std::vector<float>{3.0f}));
    EXPECT_EQ(LocalDataTool::GetStringArray("Never", "x"), (std::vector<std::string>{"x"}));
    LocalDataTool::SetIntArray("Empty", {});
    // The fallback of -1 tells a stored length of 0 from no length at all: saving an empty array
    // still writes its length key.
    EXPECT_EQ(store().GetInt("EmptyIntArray", -1), 0);
    EXPECT_TRUE(LocalDataTool::GetIntArray("Empty").empty());
    store().SetInt("BadIntArray", -3);
    EXPECT_TRUE(LocalDataTool::GetIntArray("Bad").empty());
}

// A damaged store: the length under an array's name does not match the
// elements kept beside it. Only two elements are really stored.
struct DamagedLength {
    // Becomes the last part of the generated test name, so it has to be unique among the cases and
    // made of letters and digits.
    const char* name;
    int storedLength;
};

// GoogleTest finds this overload through the argument's namespace and shows the case name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const DamagedLength& length, std::ostream* out) { *out << length.name; }

class LocalDataToolDamagedArray : public LocalDataToolTest, public ::testing::WithParamInterface<DamagedLength> {
protected:
    void SetUp() override {
        // The base step has to be called by hand, because this override replaces it and the store
        // would otherwise keep earlier keys.
        LocalDataToolTest::SetUp();
        engine::Log::SetEnabled(true);
        // The sink holds a pointer to this fixture, so it must not stay installed after the test
        // object is gone. TearDown replaces it with an empty one for that reason.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(logWasEnabled_);
    }

    // Overwrites the length stored under the array's name.
    static void DamageLength(const std::string& arrayName) { store().SetInt(arrayName, GetParam().storedLength); }

    // Both the ">>>>>" prefix and the array name must be in the same line. Lines pile up over the
    // whole test, so the name is what keeps a message about an earlier array from satisfying a
    // later check.
    bool LoggedAbout(const std::string& arrayName) const {
        for (const auto& line : lines_) {
            if (line.starts_with(">>>>>") && line.find(arrayName) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines_;
    // Initialized when the fixture is constructed, which is before SetUp switches logging on, so
    // it holds the state that TearDown has to put back.
    bool logWasEnabled_ = engine::Log::Enabled();
};

// Each part saves two good elements, overwrites just the length and reads again. The stored
// elements are not salvaged: with a length of 3, elements 0 and 1 exist but 2 does not, and the
// result is the default rather than the two that are there.
TEST_P(LocalDataToolDamagedArray, ReadsAsTheDefaultWithALogLine) {
    LocalDataTool::SetIntArray("Guide", {4, 5});
    DamageLength("GuideIntArray");
    EXPECT_TRUE(LocalDataTool::GetIntArray("Guide").empty());
    EXPECT_TRUE(LoggedAbout("GuideIntArray"));

    LocalDataTool::SetFloatArray("Speeds", {0.5f, 1.5f});
    DamageLength("SpeedsFloatArray");
    EXPECT_EQ(LocalDataTool::GetFloatArray("Speeds", 3.0f), (std::vector<float>{3.0f}));
    EXPECT_TRUE(LoggedAbout("SpeedsFloatArray"));

    LocalDataTool::SetStringArray("Names", {"a", "b"});
    DamageLength("NamesStringArray");
    EXPECT_EQ(LocalDataTool::GetStringArray("Names", "x"), (std::vector<std::string>{"x"}));
    EXPECT_TRUE(LoggedAbout("NamesStringArray"));
}

// The huge length is the largest 32-bit int, so a reader that reserved space for it before looking
// at the elements would ask for over two billion entries. A length of 3 is the nearest miss above
// the two stored elements, and -1 covers the range below zero.
INSTANTIATE_TEST_SUITE_P(Lengths, LocalDataToolDamagedArray,
                         ::testing::Values(DamagedLength{"Huge", 0x7fffffff}, DamagedLength{"OneMoreThanStored", 3},
                                           DamagedLength{"Negative", -1}),
                         [](const ::testing::TestParamInfo<DamagedLength>& param) { return std::string(param.param.name); });

TEST_F(LocalDataToolTest, ArraysShorterThanTheirStoredElementsReadTheirLength) {
    LocalDataTool::SetIntArray("Guide", {4, 5, 6});
    LocalDataTool::SetIntArray("Guide", {7});  // the old elements 1 and 2 stay in the store
    // The length key decides how far a read goes. It is now 1, so only element 0 is read and the
    // leftover 5 and 6 stay invisible; surplus elements are not damage, whereas missing ones are.
    EXPECT_EQ(LocalDataTool::GetIntArray("Guide"), (std::vector<int>{7}));
}

TEST_F(LocalDataToolTest, VectorsStoreOneFloatPerComponent) {
    EXPECT_EQ(LocalDataTool::GetVector2("P"), (engine::Vec2{0, 0}));
    LocalDataTool::SetVector2("P", {1, 2});
    EXPECT_FLOAT_EQ(store().GetFloat("PVector2X"), 1);
    EXPECT_FLOAT_EQ(store().GetFloat("PVector2Y"), 2);
    EXPECT_EQ(LocalDataTool::GetVector2("P"), (engine::Vec2{1, 2}));

    // The same name "P" is used again on purpose: the kind in the key, "PVector2X" against
    // "PVector3X", keeps the two vectors apart.
    LocalDataTool::SetVector3("P", {3, 4, 5});
    EXPECT_FLOAT_EQ(store().GetFloat("PVector3Z"), 5);
    EXPECT_EQ(LocalDataTool::GetVector3("P"), (engine::Vec3{3, 4, 5}));

    LocalDataTool::SetQuaternion("R", {0.1f, 0.2f, 0.3f, 0.9f});
    EXPECT_FLOAT_EQ(store().GetFloat("RQuaternionW"), 0.9f);
    EXPECT_EQ(LocalDataTool::GetQuaternion("R"), (game::Quaternion{0.1f, 0.2f, 0.3f, 0.9f}));

    // Components are read one by one. Losing Y gives 0 for Y alone, while X and Z keep 3 and 5, so
    // a partly stored vector is not rejected as a damaged array is.
    store().DeleteKey("PVector3Y");
    EXPECT_EQ(LocalDataTool::GetVector3("P"), (engine::Vec3{3, 0, 5}));
}

}  // namespace
