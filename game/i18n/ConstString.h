#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Fixed texts several screens share, and the small lookups built on the tables.
class ConstString {
public:
    static constexpr std::string_view str_Max = "Max";
    static constexpr std::string_view str_Money = "coin";
    static constexpr std::string_view str_Chips = "token";
    static constexpr std::string_view str_Money_add = "Coin +";
    static constexpr std::string_view str_Chips_add = "Token +";
    static constexpr std::string_view str_version = "Version ";
    static constexpr std::string_view str_id = "ID: ";
    static constexpr std::string_view str_email = "Email: ";
    static constexpr std::string_view str_s = "s";
    static constexpr std::string_view str_doller = "$";
    static constexpr std::string_view str_colon = ":";
    static constexpr std::string_view str_plus = "+";
    static constexpr std::string_view str_persent = "%";
    static constexpr std::string_view str_underline = "_";
    static constexpr std::string_view str_blank = " ";
    static constexpr std::string_view str_ABTest_A = "A";
    static constexpr std::string_view str_ABTest_B = "B";
    static constexpr std::string_view str_ABTest_X = "X";
    static constexpr std::string_view str_atlas_path = "Atlas/";
    static constexpr std::string_view str_slots_img = "img_";
    static constexpr std::string_view str_slots_img_symbol = "img_symbol_";
    static constexpr std::string_view str_slots_img_bg = "img_bg";
    static constexpr std::string_view str_slots_img_title = "img_title";
    // The soft upgrade kind of the upgrade check (UpgradeType 3).
    static constexpr int SoftUpgrade = 3;

    // The name of slot theme 1..13 ("str_slots_theme_<n>"); nothing for any other theme.
    static std::optional<std::string> GetSlotsThemeName(int theme);
    // The winners ticker line: {0} player id, {1} amount, {2} theme name (empty when the theme has none).
    static std::string GetScrollContent(const std::string& id, const std::string& amount, int theme);
    // Name and description of spin item 0..5; nothing for any other index.
    static std::optional<std::string> GetSpinItemName(int index);
    static std::optional<std::string> GetSpinItemDes(int index);
    // The connection-lost dialog's texts. They are built in rather than read
    // from the table so they show even when no table could be loaded.
    static void GetDialog_Lost_Str(std::string& title, std::string& des);
};

// Fills the numbered placeholders {0}, {1}, ... of a text in order. A
// placeholder without an argument and any other brace stay as they are.
std::string FormatPlaceholders(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace game
