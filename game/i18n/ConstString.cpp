/*
 * Looks up shared texts by number and fills their placeholders. The getters check the range first,
 * then build a table key for LocalizationManager; GetScrollContent passes its pattern on to
 * FormatPlaceholders. The connection-lost texts bypass the table and depend only on the player's
 * UI language.
 */
#include "game/i18n/ConstString.h"

#include <vector>

#include "game/core/GameData.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/LocalizationManager.h"

namespace game {

std::optional<std::string> ConstString::GetSlotsThemeName(int theme) {
    if (theme < 1 || theme > 13) {
        return std::nullopt;
    }
    return LocalizationManager::Instance().Get("str_slots_theme_" + std::to_string(theme));
}

std::string ConstString::GetScrollContent(const std::string& id, const std::string& amount, int theme) {
    // An out-of-range theme becomes empty text, so the ticker line is still built.
    const std::string themeName = GetSlotsThemeName(theme).value_or("");
    return FormatPlaceholders(LocalizationManager::Instance().Get("str_ticker_message"),
                              {id, amount, themeName});
}

std::optional<std::string> ConstString::GetSpinItemName(int index) {
    if (index < 0 || index > 5) {
        return std::nullopt;
    }
    // Indexes count from 0 but the table keys from 1: index 5 reads "str_spin_item_name_6".
    return LocalizationManager::Instance().Get("str_spin_item_name_" + std::to_string(index + 1));
}

std::optional<std::string> ConstString::GetSpinItemDes(int index) {
    if (index < 0 || index > 5) {
        return std::nullopt;
    }
    return LocalizationManager::Instance().Get("str_spin_item_des_" + std::to_string(index + 1));
}

void ConstString::GetDialog_Lost_Str(std::string& title, std::string& des) {
    const int language = GameData::PlayerUILanguage();
    if (language == GameLanguageValue(GameLanguage::Indonesian)) {
        title = "Sambungan terputus";
        des = "Sambungan terputus, silakan coba lagi!";
    } else if (language == GameLanguageValue(GameLanguage::Hindi)) {
        title = "कनेक्ट खो गया";
        des = "कनेक्ट खो गया, कृपया पुन: प्रयास करें!";
    } else {
        title = "connect lost";
        des = "connect lost, please try again!";
    }
}

std::string FormatPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            const auto close = pattern.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                const std::string_view number = pattern.substr(i + 1, close - i - 1);
                // Digits only, two at most, which keeps std::stoi from throwing; "{100}" is
                // therefore copied as written.
                if (number.size() <= 2 && number.find_first_not_of("0123456789") == std::string_view::npos) {
                    const auto index = static_cast<std::size_t>(std::stoi(std::string(number)));
                    if (index < values.size()) {
                        // Arguments go straight to the output and are not scanned again, so braces
                        // inside one stay literal.
                        out += values[index];
                        i = close + 1;
                        continue;
                    }
                }
            }
        }
        // Only one character is consumed after a failed match, so a placeholder further in is
        // still found: "{a{0}" keeps "{a" and then fills {0}.
        out += pattern[i];
        ++i;
    }
    return out;
}

}  // namespace game
