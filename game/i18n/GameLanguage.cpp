/*
 * Converts languages to and from their names and persisted numbers. Both reverse lookups walk
 * kAllGameLanguages and compare through the forward conversion, so a language left out of that
 * array is not found.
 */
#include "game/i18n/GameLanguage.h"

namespace game {

std::string_view GameLanguageName(GameLanguage language) {
    switch (language) {
        case GameLanguage::English:
            return "English";
        case GameLanguage::Indonesian:
            return "Indonesian";
        case GameLanguage::Hindi:
            return "Hindi";
        case GameLanguage::Hindi_English:
            return "Hindi_English";
        case GameLanguage::Portuguese_BR:
            return "Portuguese_BR";
    }
    // Reached only by a number cast to the enumeration without matching a declared language.
    return "English";
}

std::optional<GameLanguage> GameLanguageFromName(std::string_view name) {
    for (GameLanguage language : kAllGameLanguages) {
        if (GameLanguageName(language) == name) {
            return language;
        }
    }
    return std::nullopt;
}

std::optional<GameLanguage> GameLanguageFromValue(int value) {
    for (GameLanguage language : kAllGameLanguages) {
        if (GameLanguageValue(language) == value) {
            return language;
        }
    }
    return std::nullopt;
}

}  // namespace game
