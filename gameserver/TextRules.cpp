/*
 * Tests short texts byte by byte against a length range and a set of allowed characters; the named
 * checks are IsMadeOf or IsDigits with fixed limits.
 */
#include "gameserver/TextRules.h"

#include <algorithm>

namespace gameserver::TextRules {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetterOrDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool IsMadeOf(std::string_view text, std::size_t minLength, std::size_t maxLength, std::string_view extra) {
    if (text.size() < minLength || text.size() > maxLength)
        return false;
    // all_of is true for an empty text, so with a minimum of 0, as in IsMediaSource, "" passes.
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return IsLetterOrDigit(c) || extra.find(c) != std::string_view::npos; });
}

bool IsDigits(std::string_view text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength && std::all_of(text.begin(), text.end(), IsDigit);
}

bool IsAdvertisingId(std::string_view text) {
    return IsMadeOf(text, 1, 64, "-");
}

bool IsAttributionId(std::string_view text) {
    return IsMadeOf(text, 1, 64, "-_.");
}

bool IsMediaSource(std::string_view text) {
    return IsMadeOf(text, 0, 100, " -_.");
}

bool IsAdNetworkText(std::string_view text) {
    return IsMadeOf(text, 1, 128, " -_.:/()");
}

// Splits at the first separator only. "0,3" passes as "0" and "3"; "1.2.3" fails because "2.3" is
// not all digits, and "5." or ".5" fails on its empty half.
bool IsAdWorth(std::string_view text) {
    std::size_t separator = text.find_first_of(".,");
    if (separator == std::string_view::npos)
        return IsDigits(text, 9);
    return IsDigits(text.substr(0, separator), 9) && IsDigits(text.substr(separator + 1), 6);
}

}  // namespace gameserver::TextRules
