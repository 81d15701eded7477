/*
 * Computes and checks the MD5 signature of a form. Verify calls Compute, which takes the text from
 * BuildSignText, appends the secret key, lower-cases the whole, hashes it and upper-cases the hex
 * digits. Any change to the encoding, the order or the case steps gives another hash, so both
 * sides must apply them alike.
 */
#include "gameserver/features/GeneralSignature.h"

#include <algorithm>
#include <cctype>

#include "base/Crypto.h"

namespace gameserver::GeneralSignature {
namespace {

// The unsigned parameter matters: std::isalnum is undefined for negative values, which a plain
// char above 0x7F can be.
bool StaysAsIs(unsigned char c) {
    return std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' || c == '(' ||
           c == ')';
}

// Only A to Z change; bytes of UTF-8 text stay as they are, whatever the locale.
std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return text;
}

std::string AsciiUpper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    });
    return text;
}

}  // namespace

std::string FormEncode(std::string_view value) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char raw : value) {
        auto c = static_cast<unsigned char>(raw);
        if (StaysAsIs(c)) {
            out.push_back(raw);
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            // The high four bits come first: byte 0x2F gives 2 and 15, so "%2F".
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 0x0F]);
        }
    }
    return out;
}

std::string BuildSignText(const RequestParams& fields, std::string_view appKey) {
    // std::map keeps the names in byte order, the order the client sorts in.
    std::string text;
    for (const auto& [name, value] : fields) {
        if (name == "app_key" || name == "signature")
            continue;
        // Names go in as they are; only values are encoded. Fields b="x y" and a="1" with app key
        // K give "a=1&b=x+y&app_key=K".
        text += name;
        text += '=';
        text += FormEncode(value);
        text += '&';
    }
    text += "app_key=";
    text += appKey;
    return text;
}

std::string Compute(const RequestParams& fields, std::string_view appKey, std::string_view secretKey) {
    std::string signText = BuildSignText(fields, appKey);
    signText += secretKey;
    // Lower-casing comes after the secret is appended, so it also affects the secret and the hex
    // digits of the escapes: "%2F" is hashed as "%2f".
    return AsciiUpper(base::crypto::Md5Hex(AsciiLower(signText)));
}

bool Verify(const RequestParams& fields, std::string_view appKey, std::string_view secretKey) {
    auto given = fields.find("signature");
    if (given == fields.end())
        return false;
    return base::crypto::ConstantTimeEquals(AsciiUpper(given->second), Compute(fields, appKey, secretKey));
}

}  // namespace gameserver::GeneralSignature
