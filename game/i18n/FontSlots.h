#pragma once

#include <optional>
#include <string_view>

#include "game/i18n/GameLanguage.h"

namespace game {

// The six font slots of the loader and the Latin/Devanagari swap that
// localized rich-text labels follow. The label component that applies it to a
// widget comes with the widget layer; this is the rule it uses.
class FontSlots {
public:
    static constexpr std::string_view normal_Bold1 = "normal_Bold1";
    static constexpr std::string_view normal_Bold2 = "normal_Bold2";
    static constexpr std::string_view normal_Mid = "normal_Mid";
    static constexpr std::string_view hindi_Bold1 = "hindi_Bold1";
    static constexpr std::string_view hindi_Bold2 = "hindi_Bold2";
    static constexpr std::string_view hindi_Mid = "hindi_Mid";

    // The slot a label whose font was origin when it was built must show in
    // the language; nothing means "leave the label's font as it is". In Hindi
    // a Latin slot becomes its Devanagari twin and every other font stays; in
    // every other language the label goes back to origin.
    static std::optional<std::string_view> FontFor(std::string_view origin, GameLanguage language);
    // The Devanagari twin of a Latin slot, or nothing.
    static std::optional<std::string_view> HindiTwin(std::string_view slot);
};

}  // namespace game
