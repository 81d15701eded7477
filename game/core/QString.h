#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// Clock strings and text joining. Format uses numbered placeholders "{0}",
// "{1}", ... ("{{" and "}}" stand for single braces). Format and Concat build
// a fresh text each call, so they are safe on any thread.
class QString {
public:
    static std::string TimeFormat_MS(std::int64_t seconds);
    static std::string TimeFormat_HM(std::int64_t seconds);
    static std::string TimeFormat_HMS(std::int64_t seconds);
    static std::string TimeFormat_DHMS(std::int64_t seconds);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return FormatList(format, {ToText(args)...});
    }
    // A placeholder whose number has no argument is logged and kept as written.
    static std::string FormatList(std::string_view format, const std::vector<std::string>& args);

    template <class... Args>
    static std::string Concat(const Args&... args) {
        std::string text;
        (text.append(ToText(args)), ...);
        return text;
    }
    static std::string Concat(const std::vector<std::string>& parts);

    // The shared builder, emptied; it is not re-entrant and only for the main thread.
    static std::string& GetShareStringBuilder();

    // How a value reads inside a text: numbers in their shortest form, booleans as "True" / "False".
    static std::string ToText(std::string_view text) { return std::string(text); }
    static std::string ToText(const std::string& text) { return text; }
    static std::string ToText(const char* text) { return text ? std::string(text) : std::string(); }
    static std::string ToText(char c) { return std::string(1, c); }
    static std::string ToText(bool value) { return value ? "True" : "False"; }
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    static std::string ToText(T value) {
        char buffer[64];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
};

}  // namespace game
