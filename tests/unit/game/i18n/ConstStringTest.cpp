/*
 * Checks the texts that ConstString picks by number, the filling of placeholders and the choice of
 * font slots. The fixture reads a small table into the process-wide LocalizationManager, and the
 * theme, ticker and spin item tests look their texts up there. The connection texts depend on the
 * stored language number instead, and the last two tests need no fixture.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "I18nTestSupport.h"
#include "game/core/GameData.h"
#include "game/i18n/ConstString.h"
#include "game/i18n/FontSlots.h"
#include "game/i18n/LocalizationManager.h"

namespace {

using game::ConstString;
using game::GameLanguage;

class ConstStringTest : public i18ntest::LanguageStateTest {
protected:
    void SetUp() override {
        LanguageStateTest::SetUp();
        // A line is a key, the byte 2, the text and \r\n. A literal is split after \x02 where the
        // text starts with a hex digit letter, as in "Collect" or "First", because the escape
        // would otherwise swallow that letter.
        game::LocalizationManager::Instance().Read(
            "str_slots_theme_1\x02One\r\nstr_slots_theme_13\x02Thirteen\r\n"
            "str_ticker_message\x02Player {0} won {1} on {2}!\r\n"
            "str_spin_item_name_1\x02"
            "First\r\nstr_spin_item_name_6\x02Sixth\r\n"
            "str_spin_item_des_1\x02"
            "Collect {0}\r\nstr_spin_item_des_6\x02"
            "Collect {0} more\r\n");
    }
    void TearDown() override {
        // The manager outlives the test, so its table is replaced here before the base puts the
        // language state back.
        game::LocalizationManager::Instance().Read("");
        LanguageStateTest::TearDown();
    }
};

TEST_F(ConstStringTest, ThemeNamesExistForThemesOneToThirteen) {
    EXPECT_EQ(ConstString::GetSlotsThemeName(1), "One");
    EXPECT_EQ(ConstString::GetSlotsThemeName(13), "Thirteen");
    EXPECT_EQ(ConstString::GetSlotsThemeName(0), std::nullopt);
    EXPECT_EQ(ConstString::GetSlotsThemeName(14), std::nullopt);
}

TEST_F(ConstStringTest, TickerLineFillsIdAmountAndTheme) {
    EXPECT_EQ(ConstString::GetScrollContent("1000123", "$50", 1), "Player 1000123 won $50 on One!");
    // Theme 14 has no name, so {2} is filled with nothing and the rest of the line stays.
    EXPECT_EQ(ConstString::GetScrollContent("1000123", "$50", 14), "Player 1000123 won $50 on !");
}

TEST_F(ConstStringTest, SpinItemTextsExistForIndexesZeroToFive) {
    // Indexes start at 0 but keys at 1: index 0 reads str_spin_item_name_1 and index 5 reads
    // str_spin_item_name_6.
    EXPECT_EQ(ConstString::GetSpinItemName(0), "First");
    EXPECT_EQ(ConstString::GetSpinItemName(5), "Sixth");
    // The description comes back with {0} unfilled, which leaves the value to the caller.
    EXPECT_EQ(ConstString::GetSpinItemDes(0), "Collect {0}");
    EXPECT_EQ(ConstString::GetSpinItemDes(5), "Collect {0} more");
    EXPECT_EQ(ConstString::GetSpinItemName(-1), std::nullopt);
    EXPECT_EQ(ConstString::GetSpinItemName(6), std::nullopt);
    EXPECT_EQ(ConstString::GetSpinItemDes(6), std::nullopt);
}

TEST_F(ConstStringTest, ConnectionLostTextsFollowTheStoredLanguage) {
    struct Case {
        int stored;
        std::string title;
        std::string des;
    };
    // Only 1 and 2 have texts of their own; any other number listed here, even -1, gives the
    // English pair. The table read in SetUp has none of these texts.
    const std::vector<Case> cases = {
        {1, "Sambungan terputus", "Sambungan terputus, silakan coba lagi!"},
        {2, "कनेक्ट खो गया", "कनेक्ट खो गया, कृपया पुन: प्रयास करें!"},
        {0, "connect lost", "connect lost, please try again!"},
        {3, "connect lost", "connect lost, please try again!"},
        {4, "connect lost", "connect lost, please try again!"},
        {-1, "connect lost", "connect lost, please try again!"},
    };
    for (const Case& c : cases) {
        game::GameData::SetPlayerUILanguage(c.stored);
        std::string title;
        std::string des;
        ConstString::GetDialog_Lost_Str(title, des);
        EXPECT_EQ(title, c.title) << c.stored;
        EXPECT_EQ(des, c.des) << c.stored;
    }
}

TEST(FormatPlaceholdersTest, FillsNumberedPlaceholders) {
    EXPECT_EQ(game::FormatPlaceholders("{1} of {0}, {1}", {"a", "b"}), "b of a, b");
    // One argument fills only {0}, so {2} stays as written, like braces without a number.
    EXPECT_EQ(game::FormatPlaceholders("{2} {x} {} {", {"a"}), "{2} {x} {} {");
    EXPECT_EQ(game::FormatPlaceholders("", {"a"}), "");
}

TEST(FontSlotsTest, HindiSwapsLatinSlotsAndOtherLanguagesReturnToTheOrigin) {
    using game::FontSlots;
    struct Case {
        std::string_view origin;
        GameLanguage language;
        std::optional<std::string_view> expected;
    };
    // In Hindi, nullopt means that the font has no Hindi slot. The other languages return the
    // origin itself, even for title_font, and Hindi_English counts among them because it keeps the
    // Latin slots.
    const std::vector<Case> cases = {
        {FontSlots::normal_Bold1, GameLanguage::Hindi, FontSlots::hindi_Bold1},
        {FontSlots::normal_Bold2, GameLanguage::Hindi, FontSlots::hindi_Bold2},
        {FontSlots::normal_Mid, GameLanguage::Hindi, FontSlots::hindi_Mid},
        {"title_font", GameLanguage::Hindi, std::nullopt},
        {FontSlots::normal_Mid, GameLanguage::Hindi_English, FontSlots::normal_Mid},
        {FontSlots::normal_Bold1, GameLanguage::English, FontSlots::normal_Bold1},
        {"title_font", GameLanguage::Indonesian, "title_font"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FontSlots::FontFor(c.origin, c.language), c.expected) << c.origin;
    }
}

}  // namespace
