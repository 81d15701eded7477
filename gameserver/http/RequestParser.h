#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameserver/http/Signature.h"

// Every reader gives nothing (and an explanation) when a name or value is not
// valid UTF-8 once decoded.
namespace gameserver::RequestParser {

// Parameters of a GET request from the raw query text. Values are
// percent-decoded but "+" stays a plus sign: the client does not encode its
// values, so a "+" is part of the signed text.
// Gives nothing (and an explanation) for a malformed query.
std::optional<RequestParams> FromQuery(std::string_view query, std::string& error);

// Parameters of a POST request: a JSON object whose members are all strings.
std::optional<RequestParams> FromJsonBody(std::string_view body, std::string& error);

// Fields of an application/x-www-form-urlencoded body: "+" is a space and
// %XX a byte. A name given twice or a malformed pair gives nothing.
std::optional<RequestParams> FromFormBody(std::string_view body, std::string& error);

// `text` with every %XX read as one byte ("+" stays a plus sign); nothing
// when a % is not followed by two hex digits.
std::optional<std::string> PercentDecoded(std::string_view text);

// The query part of a raw request target ("/api/x?a=1" gives "a=1").
std::string_view QueryOf(std::string_view target);

}  // namespace gameserver::RequestParser
