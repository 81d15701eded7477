/*
 * Checks the two decisions about the game language as plain functions, with no table, preference
 * or engine involved. StartupLanguage weighs the current language against the name of the device
 * language. DecideFinalLanguage takes country, switch, test group and stored choice, and returns a
 * language together with whether the player must be asked. Both tests walk a table of cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/i18n/LanguageDecision.h"

namespace {

using game::DecideFinalLanguage;
using game::FinalLanguageInputs;
using game::GameLanguage;
using game::StartupLanguage;

TEST(LanguageDecisionTest, StartupLanguageFollowsTheDevice) {
    struct Case {
        GameLanguage current;
        std::string device;
        GameLanguage expected;
    };
    // An Indonesian device overrides the current language. An English device leaves even
    // Portuguese_BR alone, and a Portuguese one does not move English to Portuguese_BR. An
    // unrecognized name falls back to English, so Hindi with "Unknown" becomes English.
    const std::vector<Case> cases = {
        {GameLanguage::English, "Indonesian", GameLanguage::Indonesian},
        {GameLanguage::Hindi, "Indonesian", GameLanguage::Indonesian},
        {GameLanguage::English, "English", GameLanguage::English},
        {GameLanguage::English, "Portuguese", GameLanguage::English},
        {GameLanguage::Hindi, "Hindi", GameLanguage::Hindi},
        {GameLanguage::Portuguese_BR, "English", GameLanguage::Portuguese_BR},
        {GameLanguage::Hindi, "Unknown", GameLanguage::English},
        {GameLanguage::Indonesian, "", GameLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartupLanguage(c.current, c.device), c.expected) << c.device;
    }
}

TEST(LanguageDecisionTest, FinalLanguageByCountrySwitchGroupAndStoredChoice) {
    constexpr int Default = game::kMainCountryDefaultEnglish;
    constexpr int ID = game::kMainCountryID;
    constexpr int IN = game::kMainCountryHiIN;
    constexpr int BR = game::kMainCountryPtBR;
    // The stored choice is a plain number, with -1 for never chosen. These names must match the
    // numbers the game stores, such as 4 for Portuguese_BR.
    constexpr int English = 0, Indonesian = 1, Hindi = 2, Hindi_English = 3, Portuguese_BR = 4;
    struct Case {
        const char* name;
        FinalLanguageInputs inputs;  // country, switch, group, stored
        // A language is decided even when this is true, so there is one to go on with if nobody
        // can be asked.
        bool askPlayer;
        GameLanguage expected;
    };
    // Outside India the country alone decides: Indonesia with a stored Hindi still gives
    // Indonesian. In India with the switch on, only a stored 2 gives Hindi, and 0, 1, 3 and 4 all
    // end in Hindi_English.
    const std::vector<Case> cases = {
        {"default country", {Default, 1, "B", Hindi}, false, GameLanguage::English},
        {"unknown country reads as default", {7, 0, "X", -1}, false, GameLanguage::English},
        {"Indonesia", {ID, 1, "B", Hindi}, false, GameLanguage::Indonesian},
        {"Brazil", {BR, 0, "X", English}, false, GameLanguage::Portuguese_BR},
        // India, switch on
        {"India never chosen asks", {IN, 1, "B", -1}, true, GameLanguage::Hindi_English},
        {"India stored Hindi", {IN, 1, "X", Hindi}, false, GameLanguage::Hindi},
        {"India stored Hindi_English", {IN, 1, "B", Hindi_English}, false, GameLanguage::Hindi_English},
        {"India stored English", {IN, 1, "B", English}, false, GameLanguage::Hindi_English},
        {"India stored Indonesian", {IN, 1, "X", Indonesian}, false, GameLanguage::Hindi_English},
        {"India stored Portuguese", {IN, 1, "X", Portuguese_BR}, false, GameLanguage::Hindi_English},
        // another non-zero switch lets the stored choice count but never asks
        {"India switch 2 never chosen", {IN, 2, "B", -1}, false, GameLanguage::Hindi_English},
        {"India switch 2 stored Hindi", {IN, 2, "X", Hindi}, false, GameLanguage::Hindi},
        // India, switch off: the A/B group decides
        {"India off group B", {IN, 0, "B", -1}, false, GameLanguage::Hindi},
        {"India off group B ignores the choice", {IN, 0, "B", Hindi_English}, false, GameLanguage::Hindi},
        {"India off group A", {IN, 0, "A", Hindi}, false, GameLanguage::Hindi_English},
        {"India off outside the test", {IN, 0, "X", -1}, false, GameLanguage::Hindi_English},
    };
    for (const Case& c : cases) {
        const auto decision = DecideFinalLanguage(c.inputs);
        EXPECT_EQ(decision.askPlayer, c.askPlayer) << c.name;
        EXPECT_EQ(decision.language, c.expected) << c.name;
    }
}

}  // namespace
