/*
 * Holds the language rules as functions that read only their arguments and return a result,
 * leaving the caller to apply it. One serves start-up, the other the point where the player's
 * country and server settings are known.
 */
#include "game/i18n/LanguageDecision.h"

namespace game {

GameLanguage StartupLanguage(GameLanguage current, std::string_view deviceLanguage) {
    if (deviceLanguage.empty() || deviceLanguage == "Unknown") {
        return GameLanguage::English;
    }
    if (deviceLanguage == "Indonesian") {
        return GameLanguage::Indonesian;
    }
    return current;
}

namespace {

GameLanguage IndianLanguage(const FinalLanguageInputs& inputs) {
    // With the switch on, the A/B group is ignored, and any stored value but Hindi, -1 included,
    // gives Hindi_English. With it off, the stored choice is ignored and the group decides.
    if (inputs.languageSwitch != 0) {
        // The player's choice counts when it is one of the two Indian languages.
        if (inputs.storedLanguage == GameLanguageValue(GameLanguage::Hindi)) {
            return GameLanguage::Hindi;
        }
        return GameLanguage::Hindi_English;
    }
    return inputs.languageGroup == "B" ? GameLanguage::Hindi : GameLanguage::Hindi_English;
}

}  // namespace

FinalLanguageDecision DecideFinalLanguage(const FinalLanguageInputs& inputs) {
    switch (inputs.mainCountry) {
        case kMainCountryHiIN:
            if (inputs.storedLanguage == -1 && inputs.languageSwitch == 1) {
                // Never chosen: the choice panel opens with English highlighted.
                return {true, GameLanguage::Hindi_English};
            }
            return {false, IndianLanguage(inputs)};
        case kMainCountryID:
            return {false, GameLanguage::Indonesian};
        case kMainCountryPtBR:
            return {false, GameLanguage::Portuguese_BR};
        default:
            return {false, GameLanguage::English};
    }
}

}  // namespace game
