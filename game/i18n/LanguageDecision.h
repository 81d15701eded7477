#pragma once

#include <string>
#include <string_view>

#include "game/i18n/GameLanguage.h"

namespace game {

// The start-up language from the device's system language (the engine's
// language name, "Unknown" or empty when the device reports none): Indonesian
// for Indonesian devices, English for devices without a known language, and
// the current language for every other device.
GameLanguage StartupLanguage(GameLanguage current, std::string_view deviceLanguage);

// What the final language decision needs to know, gathered by the caller from
// the player model and the server configuration.
struct FinalLanguageInputs {
    // The player's main country: 0 default (English), 1 Indonesia, 2 India, 3 Brazil.
    int mainCountry = 0;
    // language_configs.language_switch of the server configuration: 1 lets
    // players in India choose between Hindi and English.
    int languageSwitch = 0;
    // The player's group letter in the language A/B test ("X" outside the test).
    std::string languageGroup = "X";
    // The persisted choice (PlayerUILanguage), -1 when never chosen.
    int storedLanguage = -1;
};

inline constexpr int kMainCountryDefaultEnglish = 0;
inline constexpr int kMainCountryID = 1;
inline constexpr int kMainCountryHiIN = 2;
inline constexpr int kMainCountryPtBR = 3;

struct FinalLanguageDecision {
    // True when the player must choose first (India, switch on, never chosen);
    // language is then what the choice panel offers by default.
    bool askPlayer = false;
    GameLanguage language = GameLanguage::English;
};

FinalLanguageDecision DecideFinalLanguage(const FinalLanguageInputs& inputs);

}  // namespace game
