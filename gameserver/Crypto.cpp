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

constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;

struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

std::vector<unsigned char> KeyBytes(std::string_view keyHex) {
    std::vector<unsigned char> key;
    if (!FromHex(keyHex, key) || key.size() != 32)
        throw std::runtime_error("sealing key must be 32 bytes");
    return key;
}

}  // namespace

std::string Seal(std::string_view keyHex, std::string_view plaintext) {
    auto key = KeyBytes(keyHex);
    auto nonce = RandomBytes(kNonceBytes);
    std::vector<unsigned char> out(plaintext.size() + 16);
    unsigned char tag[kTagBytes];
    CipherContext c;
    int length = 0;
    int total = 0;
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(c.ctx, out.data(), &length,
                          reinterpret_cast<const unsigned char*>(plaintext.data()),
                          static_cast<int>(plaintext.size())) != 1) {
        throw std::runtime_error("sealing failed");
    }
    total = length;
    if (EVP_EncryptFinal_ex(c.ctx, out.data() + total, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) != 1) {
        throw std::runtime_error("sealing failed");
    }
    total += length;
    std::string sealed(reinterpret_cast<const char*>(nonce.data()), nonce.size());
    sealed.append(reinterpret_cast<const char*>(tag), kTagBytes);
    sealed.append(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(total));
    return sealed;
}

std::optional<std::string> Open(std::string_view keyHex, std::string_view sealedBytes) {
    auto key = KeyBytes(keyHex);
    std::vector<unsigned char> sealed(sealedBytes.begin(), sealedBytes.end());
    if (sealed.size() < kNonceBytes + kTagBytes) {
        return std::nullopt;
    }
    const unsigned char* nonce = sealed.data();
    unsigned char* tag = sealed.data() + kNonceBytes;
    const unsigned char* body = sealed.data() + kNonceBytes + kTagBytes;
    int bodySize = static_cast<int>(sealed.size()) - kNonceBytes - kTagBytes;
    std::string out(static_cast<std::size_t>(bodySize) + 16, '\0');
    CipherContext c;
    int length = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &length, body, bodySize) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) != 1) {
        return std::nullopt;
    }
    int total = length;
    if (EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &length) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(total + length));
    return out;
}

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

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 digest failed");
    }
    return ToHex(digest, length);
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
