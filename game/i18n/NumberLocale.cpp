/*
 * Builds the number rules of each supported language and groups the digits of an amount. Both
 * lookups end in the factories: ForLanguage turns the language into an English display name,
 * ForEnglishDisplayName picks the locale, and a miss becomes neutral English, so ForLanguage
 * always returns a locale.
 */
#include "game/i18n/NumberLocale.h"

namespace game {

// Expects bare digits, since a sign or decimal point would be counted as a digit. With Indian
// grouping "1234567" gets separators where 5 and 3 digits are left, otherwise where 6 and 3 are
// left.
std::string NumberLocale::GroupDigits(std::string_view digits) const {
    std::string grouped;
    const std::size_t count = digits.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t left = count - i;  // digits from here to the end
        // Without this test "123" would start with a separator, because 3 digits are left at index
        // 0.
        if (i > 0) {
            const bool boundary =
                indianGrouping ? (left == 3 || (left > 3 && (left - 3) % 2 == 0)) : left % 3 == 0;
            if (boundary) {
                grouped += groupSeparator;
            }
        }
        grouped += digits[i];
    }
    return grouped;
}

// The values follow the field order of NumberLocale; swapping the two separators would still
// compile.
NumberLocale NumberLocale::EnUS() {
    return {"en-US", ".", ",", false, "$", false};
}
NumberLocale NumberLocale::IdID() {
    return {"id-ID", ",", ".", false, "Rp", false};
}
NumberLocale NumberLocale::HiIN() {
    return {"hi-IN", ".", ",", true, "\u20B9", false};
}
NumberLocale NumberLocale::PtBR() {
    return {"pt-BR", ",", ".", false, "R$", true};
}
NumberLocale NumberLocale::NeutralEnglish() {
    return {"en", ".", ",", false, "\u20B9", false};
}

std::optional<NumberLocale> NumberLocale::ForEnglishDisplayName(std::string_view displayName) {
    if (displayName == "English") {
        return EnUS();
    }
    if (displayName == "Indonesian") {
        return IdID();
    }
    if (displayName == "Hindi") {
        return HiIN();
    }
    if (displayName == "Portuguese (Brazil)") {
        return PtBR();
    }
    return std::nullopt;
}

NumberLocale NumberLocale::ForLanguage(GameLanguage language) {
    if (language == GameLanguage::Portuguese_BR) {
        return ForEnglishDisplayName("Portuguese (Brazil)").value_or(NeutralEnglish());
    }
    // Hindi_English matches no display name and keeps neutral English.
    return ForEnglishDisplayName(GameLanguageName(language)).value_or(NeutralEnglish());
}

}  // namespace game
