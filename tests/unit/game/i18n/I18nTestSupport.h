#pragma once

// Fixtures shared by the localization tests.

#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LanguageConst.h"
#include "game/i18n/NumberLocale.h"

namespace i18ntest {

// The process-wide language state back at its start values, with the
// preferences in memory; restored when the test ends.
class LanguageStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        savedDataPath_ = game::LanguageConst::DataPath;
        savedAssetDir_ = game::LanguageConst::AssetDir;
        ResetLanguage();
    }
    void TearDown() override {
        game::LanguageConst::DataPath = savedDataPath_;
        game::LanguageConst::AssetDir = savedAssetDir_;
        ResetLanguage();
        engine::Prefs::Shared().DeleteAll();
    }
    static void ResetLanguage() {
        game::LanguageConst::sysLanguage = game::GameLanguage::English;
        game::LanguageConst::sysCulture = game::NumberLocale::EnUS();
    }

private:
    std::string savedDataPath_;
    std::string savedAssetDir_;
};

// Sets the language and its number locale as a finished table load does.
inline void UseLanguage(game::GameLanguage language) {
    game::LanguageConst::sysLanguage = language;
    game::LanguageConst::sysCulture = game::NumberLocale::ForLanguage(language);
}

}  // namespace i18ntest
