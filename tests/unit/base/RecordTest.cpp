/*
 * Checks that records whose fields are listed by macro can be copied, read from JSON and written
 * back, including the fields of a base record. Motion and Braking form the two-level chain that
 * the tests share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Record.h"
#include "base/RecordCopy.h"
#include "base/RecordJson.h"

namespace {

struct Motion {
    int speed = 0;
    float delay = 0;
    REELHOUSE_RECORD(Motion, speed, delay)
};

// Names Motion as its base in the macro, which is how the inherited speed and delay take part in
// copying and mapping.
struct Braking : Motion {
    std::vector<int> steps;
    std::string name = "none";
    int scratch = 0;  // not listed: neither read, written nor copied
    REELHOUSE_RECORD_EXTENDS(Braking, Motion, steps, name)
};

TEST(RecordCopy, CopiesEveryListedFieldOfTheWholeChainAndNothingElse) {
    Braking from;
    from.speed = 7;
    from.delay = 0.5F;
    from.steps = {1, 2};
    from.name = "fast";
    from.scratch = 99;
    Braking to;
    // Both sides hold different values in the unlisted field, so a copy of the whole object would
    // show up as 99 instead of 3.
    to.scratch = 3;
    base::record::CopyFields(from, to);
    EXPECT_EQ(to.speed, 7);
    EXPECT_FLOAT_EQ(to.delay, 0.5F);
    EXPECT_EQ(to.steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(to.name, "fast");
    EXPECT_EQ(to.scratch, 3);
}

// Design tables are read as plain json, wire records as ordered_json: both
// flavours follow the same rule.
TEST(RecordJson, BothJsonFlavoursMapTheSameWay) {
    // Leaves out delay and name and adds an unknown key, neither of which makes the read fail.
    const char* text = R"({"speed": 4, "steps": [3], "unknown": true})";
    auto plain = base::record::Read<Braking>(nlohmann::json::parse(text));
    auto ordered = base::record::Read<Braking>(nlohmann::ordered_json::parse(text));
    ASSERT_TRUE(plain);
    ASSERT_TRUE(ordered);
    EXPECT_EQ(*plain, *ordered);
    EXPECT_EQ(plain->speed, 4);
    EXPECT_EQ(plain->name, "none");  // missing: the default stays

    base::record::MappingError error;
    EXPECT_FALSE(base::record::Read<Braking>(nlohmann::json::parse(R"({"steps": [1, "two"]})"), &error));
    // The path counts elements from zero: 1 is accepted at steps[0], and the text "two" fails at
    // steps[1].
    EXPECT_EQ(error.Text(), "steps[1]: expected a whole number, found String");
}

TEST(RecordJson, BaseFieldsAreWrittenFirst) {
    Braking record;
    // Comparing the dumped text checks the order as well: base fields come first, then the
    // record's own, each in listed order. Sorted keys would put "delay" before "speed".
    EXPECT_EQ(base::record::Write(record).dump(), R"({"speed":0,"delay":0.0,"steps":[],"name":"none"})");
}

}  // namespace
