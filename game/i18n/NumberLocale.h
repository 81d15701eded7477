#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/i18n/GameLanguage.h"

namespace game {

// The number rules of one locale, written out here so that formatting never
// depends on the C locales a machine happens to have installed.
struct NumberLocale {
    std::string name;              // "en-US", "id-ID", "hi-IN", "en", "pt-BR"
    std::string decimalSeparator;  // "." or ","
    std::string groupSeparator;    // "," or "."
    // Indian grouping: the last three digits form a group, every group before
    // them has two digits (12,34,567). Otherwise every group has three.
    bool indianGrouping = false;
    std::string currencySymbol;
    // A space between the currency symbol and the amount ("R$ 1.234,50").
    bool currencySpaced = false;

    // Inserts the group separator into a run of plain digits.
    std::string GroupDigits(std::string_view digits) const;

    static NumberLocale EnUS();
    static NumberLocale IdID();
    static NumberLocale HiIN();
    static NumberLocale PtBR();
    // Neutral English: the en-US symbols. Players in India who read English see
    // amounts in rupees, so the locale of Hindi_English carries "₹".
    static NumberLocale NeutralEnglish();

    // The built-in catalogue looked up by English display name ("English",
    // "Indonesian", "Hindi", "Portuguese (Brazil)"): the specific locale of the
    // language found, or nothing.
    static std::optional<NumberLocale> ForEnglishDisplayName(std::string_view displayName);
    // The locale a finished table load sets for the language.
    static NumberLocale ForLanguage(GameLanguage language);
};

}  // namespace game
