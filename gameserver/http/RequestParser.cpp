/*
 * Turns the raw text of a request into a map of decoded names and values, or into nothing plus an
 * explanation in `error`. Queries and form bodies share one path: ParsePairs splits the text,
 * PercentDecode undoes the escapes and OnlyUtf8 checks the result. JSON bodies are read by
 * nlohmann::json and join at that same last check.
 */
#include "gameserver/http/RequestParser.h"

#include <nlohmann/json.hpp>

#include "base/Crypto.h"
#include "base/Utf8.h"

namespace gameserver::RequestParser {
namespace {

bool PercentDecode(std::string_view text, std::string& out, bool plusIsSpace = false) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(plusIsSpace && text[i] == '+' ? ' ' : text[i]);
            continue;
        }
        // substr clips at the end of the text, so a lone "%" there hands over nothing to decode
        // and is refused.
        auto byte = base::crypto::HexDecode(text.substr(i + 1, 2));
        if (!byte || byte->size() != 1)
            return false;
        out += *byte;
        // Skips the two digits; the loop's own step passes the "%". In "%41b" the next round
        // starts at "b".
        i += 2;
    }
    return true;
}

std::optional<RequestParams> ParsePairs(std::string_view query, bool plusIsSpace, std::string& error) {
    RequestParams params;
    std::size_t start = 0;
    // For "a=1&" the second round starts at 4, the size, and skips an empty pair. An empty query
    // is a success with an empty map.
    while (start <= query.size() && !query.empty()) {
        auto end = query.find('&', start);
        if (end == std::string_view::npos)
            end = query.size();
        std::string_view pair = query.substr(start, end - start);
        if (!pair.empty()) {
            // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its name
            // or value. The first "=" divides: "a=b=c" gives "b=c", "a=" an empty value, and "a"
            // alone is refused.
            auto eq = pair.find('=');
            std::string name;
            std::string value;
            if (eq == std::string_view::npos || !PercentDecode(pair.substr(0, eq), name, plusIsSpace) ||
                !PercentDecode(pair.substr(eq + 1), value, plusIsSpace) || name.empty()) {
                error = "malformed parameter pair";
                return std::nullopt;
            }
            // Decoded names are compared, so "a=1&%61=2" is a repeat; emplace alone would silently
            // keep the first value.
            if (params.count(name) != 0) {
                error = "parameter given twice: " + name.substr(0, 64);
                return std::nullopt;
            }
            params.emplace(std::move(name), std::move(value));
        }
        start = end + 1;
    }
    return params;
}

// Every name and value must be UTF-8 text: the handlers store and answer
// them as JSON, and the signature is defined over UTF-8 bytes.
std::optional<RequestParams> OnlyUtf8(std::optional<RequestParams> params, std::string& error) {
    if (!params)
        return std::nullopt;
    for (const auto& [name, value] : *params) {
        if (!base::IsValidUtf8(name)) {
            error = "a parameter name is not valid UTF-8";
            return std::nullopt;
        }
        if (!base::IsValidUtf8(value)) {
            error = "parameter is not valid UTF-8: " + std::string(base::TruncateUtf8(name, 64));
            return std::nullopt;
        }
    }
    return params;
}

}  // namespace

std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string out;
    if (!PercentDecode(text, out))
        return std::nullopt;
    return out;
}

// The result is a view into `target`, which must outlive it. "/x?a=1#top" gives "a=1".
std::string_view QueryOf(std::string_view target) {
    auto mark = target.find('?');
    if (mark == std::string_view::npos)
        return {};
    std::string_view query = target.substr(mark + 1);
    auto fragment = query.find('#');
    return fragment == std::string_view::npos ? query : query.substr(0, fragment);
}

std::optional<RequestParams> FromQuery(std::string_view query, std::string& error) {
    return OnlyUtf8(ParsePairs(query, false, error), error);
}

std::optional<RequestParams> FromFormBody(std::string_view body, std::string& error) {
    return OnlyUtf8(ParsePairs(body, true, error), error);
}

std::optional<RequestParams> FromJsonBody(std::string_view body, std::string& error) {
    // The last argument turns exceptions off: bad text comes back as a discarded value.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the request body must be a JSON object";
        return std::nullopt;
    }
    RequestParams params;
    for (const auto& [name, value] : json.items()) {
        // Numbers are not turned into text: {"n":5} is refused, {"n":"5"} is accepted.
        if (!value.is_string()) {
            error = "parameter must be a string: " + name.substr(0, 64);
            return std::nullopt;
        }
        params.emplace(name, value.get<std::string>());
    }
    // The JSON parser already refuses text that is not UTF-8; the check stays
    // so that every way in keeps the same rule.
    return OnlyUtf8(std::move(params), error);
}

}  // namespace gameserver::RequestParser
