#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The shapes of the short texts requests and operator files carry: ids,
// names, whole numbers. Every check is on bytes; no locale is involved.
namespace gameserver::TextRules {

// `minLength`..`maxLength` bytes, each an ASCII letter, a digit or one of `extra`.
bool IsMadeOf(std::string_view text, std::size_t minLength, std::size_t maxLength, std::string_view extra);

// 1..`maxLength` decimal digits, no sign.
bool IsDigits(std::string_view text, std::size_t maxLength);

// Advertising id: 1..64 letters, digits and "-" (a UUID in practice).
bool IsAdvertisingId(std::string_view text);
// Attribution service device id: 1..64 letters, digits, "-", "_" and ".".
bool IsAttributionId(std::string_view text);
// Media source name: 0..100 letters, digits, spaces, "-", "_" and ".".
bool IsMediaSource(std::string_view text);

// An ad network's name or placement id as the device reports it: 1..128
// letters, digits, spaces and "-_.:/()".
bool IsAdNetworkText(std::string_view text);
// An ad's worth in US dollars as the device formats it in its own culture:
// 1..9 digits, then optionally a "." or "," and 1..6 more digits ("0.3", "0,3", "12").
bool IsAdWorth(std::string_view text);

}  // namespace gameserver::TextRules
