#include "game/server/JsonCheck.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

bool IsTrimmed(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsTrimmed(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsTrimmed(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsWrapped(std::string_view text) {
    return (text.front() == '{' && text.back() == '}') || (text.front() == '[' && text.back() == ']');
}

}  // namespace

bool JsonCheck::HasJsonShape(std::string_view text) {
    std::string_view trimmed = Trim(text);
    return trimmed.size() >= 2 && IsWrapped(trimmed);
}

bool JsonCheck::IsJson(std::string_view text) {
    if (!HasJsonShape(text)) {
        return false;
    }
    std::string_view trimmed = Trim(text);
    // The full grammar check also covers what the shape test cannot see:
    // unbalanced quotes, bad escapes, mismatched nesting, stray separators.
    return nlohmann::json::accept(trimmed.begin(), trimmed.end());
}

}  // namespace game
