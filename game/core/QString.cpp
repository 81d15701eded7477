/*
 * Turns second counts into clock strings and fills numbered placeholders in texts. The clock
 * methods split the count by division and remainder, pad each part with TwoDigits and join the
 * parts with Concat. FormatList walks the format once and asks ParsePlaceholder, at each single
 * opening brace, whether a number follows.
 */
#include "game/core/QString.h"

#include <cstdlib>

#include "game/core/Debuger.h"

namespace game {
namespace {

// At least two digits, padded with "0" on the left; a minus sign stays in front.
std::string TwoDigits(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

// Parses "{n}" at text[open]; returns the index after "}" and the number, or 0 when it is not a placeholder.
std::size_t ParsePlaceholder(std::string_view text, std::size_t open, std::size_t& number) {
    std::size_t close = text.find('}', open + 1);
    // Rejects an unclosed brace and an empty "{}". 0 can stand for failure because a real match
    // ends at index 3 or later.
    if (close == std::string_view::npos || close == open + 1) {
        return 0;
    }
    std::string_view digits = text.substr(open + 1, close - open - 1);
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The number must fill the whole gap between the braces, so "{1a}" stays plain text.
    if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size()) {
        return 0;
    }
    return close + 1;
}

}  // namespace

std::string QString::TimeFormat_MS(std::int64_t seconds) {
    // Minutes are not wrapped into hours: 3725 gives "62:05".
    return Concat(TwoDigits(seconds / 60), ":", TwoDigits(seconds % 60));
}

std::string QString::TimeFormat_HM(std::int64_t seconds) {
    // Leftover seconds are dropped, not rounded: 3725 gives "01:02".
    return Concat(TwoDigits(seconds / 3600), ":", TwoDigits(seconds % 3600 / 60));
}

std::string QString::TimeFormat_HMS(std::int64_t seconds) {
    return Concat(TwoDigits(seconds / 3600), ":", TwoDigits(seconds % 3600 / 60), ":", TwoDigits(seconds % 60));
}

std::string QString::TimeFormat_DHMS(std::int64_t seconds) {
    return Concat(TwoDigits(seconds / 86400), ":", TwoDigits(seconds % 86400 / 3600), ":",
                  TwoDigits(seconds % 3600 / 60), ":", TwoDigits(seconds % 60));
}

std::string QString::FormatList(std::string_view format, const std::vector<std::string>& args) {
    std::string builder;
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested first, so "{{0}}" comes out as "{0}" and no argument is looked
        // up.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            builder.push_back(c);
            ++i;
            continue;
        }
        std::size_t number = 0;
        std::size_t end = c == '{' ? ParsePlaceholder(format, i, number) : 0;
        if (end == 0) {
            builder.push_back(c);
            continue;
        }
        if (number < args.size()) {
            builder.append(args[number]);
        } else {
            Debuger::LogError(">>>>>QString.Format: no argument for " + std::string(format.substr(i, end - i)));
            builder.append(format.substr(i, end - i));
        }
        // Lands on the closing brace, since the loop's own ++i then steps past it.
        i = end - 1;
    }
    return builder;
}

std::string QString::Concat(const std::vector<std::string>& parts) {
    std::string builder;
    for (const auto& part : parts) {
        builder.append(part);
    }
    return builder;
}

std::string& QString::GetShareStringBuilder() {
    static std::string builder;
    // Empties the one string that callers share, so text from an earlier call is lost unless it
    // was copied.
    builder.clear();
    return builder;
}

}  // namespace game
