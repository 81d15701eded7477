/*
 * Checks, repairs and shortens UTF-8 text. One decoder step judges the sequence at a given
 * position; the validity check stops at the first bad one, while the sanitizer substitutes it and
 * goes on. Truncation does not use that step: it looks just for continuation bytes and so relies
 * on its input being valid.
 */
#include "base/Utf8.h"

namespace base {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid sequence starting at text[i], or 0 when the bytes there
// do not start one. Sets invalidLength to how many bytes the invalid part spans.
std::size_t ValidSequenceLength(std::string_view text, std::size_t i, std::size_t& invalidLength) {
    const auto lead = static_cast<unsigned char>(text[i]);
    invalidLength = 1;
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms. They fall to the last branch with stray
    // continuation bytes and leads above 0xF4, each counting as one invalid byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) {
            low = 0xA0;  // no overlong forms
        } else if (lead == 0xED) {
            high = 0x9F;  // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) {
            low = 0x90;
        } else if (lead == 0xF4) {
            high = 0x8F;  // nothing above U+10FFFF
        }
    } else {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) {
            // The text ends inside a character: a final E2 82 is one invalid part of two bytes.
            invalidLength = k;
            return 0;
        }
        const auto byte = static_cast<unsigned char>(text[i + k]);
        // Only the second byte has a narrowed range; for lead 0xE0 it must be at least 0xA0.
        const bool ok = k == 1 ? (byte >= low && byte <= high) : IsContinuation(byte);
        if (!ok) {
            // The offending byte is left out, as it may start a character: in E2 41 just E2 is
            // replaced and the "A" survives.
            invalidLength = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string SanitizeUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t invalidLength = 1;
        const std::size_t length = ValidSequenceLength(bytes, i, invalidLength);
        if (length == 0) {
            out += kReplacement;
            // The invalid length is at least 1, so the loop moves on.
            i += invalidLength;
        } else {
            out.append(bytes.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t invalidLength = 1;
        const std::size_t length = ValidSequenceLength(text, i, invalidLength);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // text[cut] is the first byte dropped; if it continues a character, the cut moves back to that
    // character's lead. Cutting C3 A9 to one byte thus gives an empty view.
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(text[cut]))) {
        --cut;
    }
    return text.substr(0, cut);
}

}  // namespace base
