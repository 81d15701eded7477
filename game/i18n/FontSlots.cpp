/*
 * Maps a rich-text label's font slot to the one a language needs. FontFor works from the original
 * slot, so leaving Hindi restores the Latin font.
 */
#include "game/i18n/FontSlots.h"

namespace game {

std::optional<std::string_view> FontSlots::HindiTwin(std::string_view slot) {
    if (slot == normal_Bold1) {
        return hindi_Bold1;
    }
    if (slot == normal_Bold2) {
        return hindi_Bold2;
    }
    if (slot == normal_Mid) {
        return hindi_Mid;
    }
    return std::nullopt;
}

std::optional<std::string_view> FontSlots::FontFor(std::string_view origin, GameLanguage language) {
    if (language == GameLanguage::Hindi) {
        return HindiTwin(origin);
    }
    return origin;
}

}  // namespace game
