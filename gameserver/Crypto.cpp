#include "gameserver/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>
#include <vector>

namespace gameserver::Crypto {
namespace {

std::string ToHex(const unsigned char* bytes, std::size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

bool FromHex(std::string_view hex, std::vector<unsigned char>& out) {
    if (hex.size() % 2 != 0)
        return false;
    out.clear();
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = value(hex[i]);
        int low = value(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

std::vector<unsigned char> RandomBytes(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        throw std::runtime_error("secure random generator failed");
    }
    return bytes;
}

std::vector<unsigned char> Pbkdf2(std::string_view password, const std::vector<unsigned char>& salt,
                                  int iterations) {
    std::vector<unsigned char> out(32);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), out.data()) != 1) {
        throw std::runtime_error("password hash failed");
    }
    return out;
}

}  // namespace

std::string Sha1Hex(std::string_view text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return ToHex(digest, sizeof digest);
}

std::string Sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return ToHex(digest, sizeof digest);
}

std::string RandomHex(std::size_t count) {
    auto bytes = RandomBytes(count);
    return ToHex(bytes.data(), bytes.size());
}

std::string RandomAlphanumeric(std::size_t length) {
    static const std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    out.reserve(length);
    // Rejection sampling keeps every character equally likely.
    const std::size_t limit = 256 - (256 % alphabet.size());
    while (out.size() < length) {
        for (unsigned char byte : RandomBytes(length)) {
            if (byte < limit && out.size() < length)
                out.push_back(alphabet[byte % alphabet.size()]);
        }
    }
    return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HashPassword(std::string_view password, int iterations) {
    auto salt = RandomBytes(16);
    auto hash = Pbkdf2(password, salt, iterations);
    return "pbkdf2_sha256$" + std::to_string(iterations) + "$" + ToHex(salt.data(), salt.size()) + "$" +
           ToHex(hash.data(), hash.size());
}

bool VerifyPassword(std::string_view password, std::string_view stored) {
    const std::string_view prefix = "pbkdf2_sha256$";
    if (stored.substr(0, prefix.size()) != prefix)
        return false;
    std::string_view rest = stored.substr(prefix.size());
    auto first = rest.find('$');
    if (first == std::string_view::npos)
        return false;
    auto second = rest.find('$', first + 1);
    if (second == std::string_view::npos)
        return false;
    int iterations = 0;
    for (char c : rest.substr(0, first)) {
        if (c < '0' || c > '9' || iterations > 10000000)
            return false;
        iterations = iterations * 10 + (c - '0');
    }
    std::vector<unsigned char> salt;
    std::vector<unsigned char> expected;
    if (iterations < 1 || !FromHex(rest.substr(first + 1, second - first - 1), salt) ||
        !FromHex(rest.substr(second + 1), expected)) {
        return false;
    }
    auto actual = Pbkdf2(password, salt, iterations);
    return actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

}  // namespace gameserver::Crypto
