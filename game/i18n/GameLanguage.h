#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The languages the game ships a string table for. The value is what is
// persisted ("PlayerUILanguage"); the name is the table's file name, the
// folder of localized images and what log lines show.
enum class GameLanguage : std::int32_t {
    English = 0,
    Indonesian = 1,
    Hindi = 2,
    Hindi_English = 3,  // the English table for players in India
    Portuguese_BR = 4,
};

inline constexpr GameLanguage kAllGameLanguages[] = {GameLanguage::English, GameLanguage::Indonesian,
                                                     GameLanguage::Hindi, GameLanguage::Hindi_English,
                                                     GameLanguage::Portuguese_BR};

std::string_view GameLanguageName(GameLanguage language);
// The language of that enumeration name, or nothing.
std::optional<GameLanguage> GameLanguageFromName(std::string_view name);
// The language of a persisted value, or nothing (-1 = never chosen, or out of range).
std::optional<GameLanguage> GameLanguageFromValue(int value);
inline int GameLanguageValue(GameLanguage language) {
    return static_cast<int>(language);
}

}  // namespace game
