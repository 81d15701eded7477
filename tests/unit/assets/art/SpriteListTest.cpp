// How the sprite list of the art README is read: its rows, ranges, sizes and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpriteList.h"

namespace artcheck {
namespace {

constexpr const char* kHeader =
    "| Atlas | Name | Size | What |\n"
    "|---|---|---|---|\n";

// Reduces the sprites to "atlas/name" in list order, so one comparison checks the count, the names
// and their order.
std::vector<std::string> Keys(const SpriteList& list) {
    std::vector<std::string> keys;
    for (const ListedSprite& sprite : list.sprites) {
        keys.push_back(sprite.atlas + "/" + sprite.name);
    }
    return keys;
}

TEST(SpriteList, ReadsARowWithItsSizeAndWhatItIs) {
    // The literal is split after \x97 because a hex escape takes in every hex digit that follows,
    // so "\x97200" would be read as one escape.
    SpriteList list = ReadSpriteList(std::string(kHeader) + "| slots | btn_spin | 300\xC3\x97" "200 | spin button |\n");
    ASSERT_TRUE(list.errors.empty()) << list.errors.front();
    ASSERT_EQ(list.sprites.size(), 1u);
    EXPECT_EQ(list.sprites[0].atlas, "slots");
    EXPECT_EQ(list.sprites[0].name, "btn_spin");
    EXPECT_EQ(list.sprites[0].width, 300);
    EXPECT_EQ(list.sprites[0].height, 200);
    EXPECT_EQ(list.sprites[0].what, "spin button");
}

// Covers a range in the atlas column and one in the name column. The second runs from 9 to 11, so
// it also shows that the numbers are counted rather than changed digit by digit.
TEST(SpriteList, ARangeStandsForEachNumber) {
    SpriteList list = ReadSpriteList(std::string(kHeader) +
                                     "| 1\xE2\x80\xA6" "3 | img_5 | 10\xC3\x97" "10 | symbol |\n"
                                     "| cards | icon_9\xE2\x80\xA6" "11 | 10\xC3\x97" "10 | icon |\n");
    EXPECT_TRUE(list.errors.empty());
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"1/img_5", "2/img_5", "3/img_5", "cards/icon_9", "cards/icon_10",
                                                    "cards/icon_11"}));
}

TEST(SpriteList, ReadsOnlyTheSpriteTablesAndEndsATableAtItsLastRow) {
    // The first table has another header, so its two-column row must be skipped without an error.
    // The blank line after "one" ends the sprite table, which is why "two" is neither listed nor
    // reported.
    SpriteList list = ReadSpriteList(std::string("| Atlas | What |\n|---|---|\n| common | shared |\n\n") + kHeader +
                                     "| a | one | 1\xC3\x97" "1 | x |\n\n| b | two | 1\xC3\x97" "1 | y |\n");
    EXPECT_TRUE(list.errors.empty());
    EXPECT_EQ(Keys(list), (std::vector<std::string>{"a/one"}));
}

struct BadRow {
    const char* name;
    const char* row;
};

// GoogleTest finds this overload through the parameter's type and shows the case name in its
// output instead of the struct's raw bytes.
void PrintTo(const BadRow& row, std::ostream* out) { *out << row.name; }

class SpriteListBadRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(SpriteListBadRow, IsReportedWithItsLineAndAddsNothing) {
    SpriteList list = ReadSpriteList(std::string(kHeader) + GetParam().row + "\n");
    EXPECT_TRUE(list.sprites.empty());
    // Exactly one error is expected: a row with several problems would still be reported once,
    // since ReadRow tests them in a single condition.
    ASSERT_EQ(list.errors.size(), 1u);
    EXPECT_NE(list.errors[0].find("line 3"), std::string::npos) << list.errors[0];
}

// Each row breaks one rule and is valid otherwise, so a failure points at one check. BackwardRange
// runs from 5 to 2, and RangeWithoutEnd has no digits on either side of the ellipsis. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, SpriteListBadRow,
                         ::testing::Values(BadRow{"SizeWithoutTimes", "| a | b | 300x300 | c |"},
                                           BadRow{"SizeNotANumber", "| a | b | wide\xC3\x97" "300 | c |"},
                                           BadRow{"ZeroSize", "| a | b | 0\xC3\x97" "300 | c |"},
                                           BadRow{"MissingColumn", "| a | b | 300\xC3\x97" "300 |"},
                                           BadRow{"BackwardRange", "| a | b_5\xE2\x80\xA6" "2 | 1\xC3\x97" "1 | c |"},
                                           BadRow{"RangeWithoutEnd", "| a\xE2\x80\xA6 | b | 1\xC3\x97" "1 | c |"}),
                         [](const ::testing::TestParamInfo<BadRow>& row) { return std::string(row.param.name); });

TEST(SpriteList, AtlasesAreListedOnceInTheirFirstOrder) {
    // Atlas "b" comes first and again last, so the expected order differs from a sorted one and
    // the repeat must be dropped.
    SpriteList list = ReadSpriteList(std::string(kHeader) + "| b | x | 1\xC3\x97" "1 | . |\n| a | y | 1\xC3\x97" "1 | . |\n"
                                                            "| b | z | 1\xC3\x97" "1 | . |\n");
    EXPECT_EQ(AtlasesOf(list), (std::vector<std::string>{"b", "a"}));
}

}  // namespace
}  // namespace artcheck
