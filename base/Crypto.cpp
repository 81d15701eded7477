/*
 * Wraps OpenSSL's digests, base64 and random generator in functions that take and return strings,
 * with hex coding written by hand. Failure shows in three ways: a digest gives empty text, a
 * decoder gives no value, and the random functions throw. All random output passes through
 * FillRandom, so that check covers bytes, numbers, hex and alphanumeric text alike. The functions
 * keep no state of their own.
 */
#include "base/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace base::crypto {
namespace {

// Writes the high half of each byte first: 0xaf gives 10 and 15, hence "af".
std::string ToHex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        hex.push_back(kDigits[bytes[i] >> 4]);
        hex.push_back(kDigits[bytes[i] & 0x0f]);
    }
    return hex;
}

std::string DigestHex(const EVP_MD* type, std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, type, nullptr) != 1) {
        return {};  // only an OpenSSL built without the digest gets here
    }
    // The buffer fits the largest digest, so only the length reported is converted: 16 bytes for
    // MD5, giving 32 characters.
    return ToHex(digest.data(), length);
}

bool IsBase64Digit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Canonical padded base64 only: a multiple of four characters of the standard
// alphabet, with at most two '=' and only at the very end.
bool IsCanonicalBase64(std::string_view text) {
    if (text.size() % 4 != 0) {
        return false;
    }
    std::size_t padding = 0;
    // Counts at most two "=" from the end. A third one, as in "A===", or one further forward is
    // left to the loop below, which refuses it as no base64 digit. Empty text passes.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Digit(text[i])) {
            return false;
        }
    }
    return true;
}

// Takes both letter cases; -1 marks a character that is no hex digit.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void FillRandom(unsigned char* out, std::size_t count) {
    if (count == 0) {
        return;
    }
    // RAND_bytes takes its count as an int, so a larger request is refused before the cast could
    // change it.
    if (count > static_cast<std::size_t>(INT32_MAX) || RAND_bytes(out, static_cast<int>(count)) != 1) {
        // Without entropy nothing that needs it (ids, nonces) may go on.
        throw std::runtime_error("the system random generator failed");
    }
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    return DigestHex(EVP_md5(), bytes);
}
std::string Sha1Hex(std::string_view bytes) {
    return DigestHex(EVP_sha1(), bytes);
}
std::string Sha256Hex(std::string_view bytes) {
    return DigestHex(EVP_sha256(), bytes);
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each group of three bytes begun, plus one for the NUL that
    // EVP_EncodeBlock appends. Five bytes make two groups, so 9 are reserved, and the resize below
    // cuts the text to the 8 written.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips blanks and accepts stray padding, so check the form first.
    if (!IsCanonicalBase64(text)) {
        return std::nullopt;
    }
    if (text.empty()) {
        return std::string();
    }
    // Sized for the unpadded length, since EVP_DecodeBlock writes three bytes for every four
    // characters. "TQ==" yields 3, and taking off the padding of 2 leaves the single byte "M".
    std::string bytes(text.size() / 4 * 3, '\0');
    int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0) {
        return std::nullopt;
    }
    // EVP_DecodeBlock counts the bytes the padding stands for; drop them.
    std::size_t padding = text.ends_with("==") ? 2 : text.ends_with("=") ? 1 : 0;
    bytes.resize(static_cast<std::size_t>(written) - padding);
    return bytes;
}

std::string HexEncode(std::string_view bytes) {
    return ToHex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Odd lengths and foreign characters are refused as a whole; no partial result is returned. Upper
// case is accepted but not kept: "4F" decodes to "O", which HexEncode writes as "4f".
std::optional<std::string> HexDecode(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = HexValue(hex[i]);
        int low = HexValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    FillRandom(reinterpret_cast<unsigned char*>(bytes.data()), count);
    return bytes;
}

std::uint32_t RandomUInt32() {
    std::uint32_t value = 0;
    FillRandom(reinterpret_cast<unsigned char*>(&value), sizeof value);
    return value;
}

// count is in bytes, so the text is twice as long: 16 gives 32 characters.
std::string RandomHex(std::size_t count) {
    return HexEncode(RandomBytes(count));
}

std::string RandomAlphanumeric(std::size_t length) {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Rejection sampling keeps every character equally likely.
    constexpr std::size_t kLimit = 256 - (256 % kAlphabet.size());
    std::string text;
    text.reserve(length);
    // Each round draws a full batch, and rejected bytes may leave the text short, so it repeats
    // until the length is reached. Surplus bytes are dropped.
    while (text.size() < length) {
        for (char raw : RandomBytes(length)) {
            auto byte = static_cast<unsigned char>(raw);
            // With 62 characters kLimit is 256 - 8 = 248, four full turns of the alphabet. Bytes
            // 248 to 255 would give "A" to "H" a fifth chance, so they are skipped; 247 still maps
            // to index 61, "9".
            if (byte < kLimit && text.size() < length) {
                text.push_back(kAlphabet[byte % kAlphabet.size()]);
            }
        }
    }
    return text;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp takes one length for both sides, so they must match first. Only the comparison
    // of contents takes constant time; a difference in length returns at once.
    if (a.size() != b.size()) {
        return false;
    }
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace base::crypto
