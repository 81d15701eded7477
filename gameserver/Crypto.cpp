/*
 * Seals bytes with AES-256-GCM and hashes passwords with PBKDF2, both through OpenSSL. Seal and
 * Open share one layout, nonce then tag then ciphertext, and VerifyPassword parses the text that
 * HashPassword builds. A malformed key throws std::runtime_error in both Seal and Open, while
 * sealed bytes that do not open give nullopt and a password that does not match gives false.
 */
#include "gameserver/Crypto.h"

#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

#include "base/Crypto.h"

namespace gameserver::Crypto {
namespace {

// Open cuts its input at the nonce and tag sizes, so changing either makes stored sealed bytes
// unreadable; changing the hash size makes existing passwords fail. The salt size affects new
// hashes only, as VerifyPassword takes the salt from the stored text.
constexpr int kNonceBytes = 12;
constexpr int kTagBytes = 16;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kPasswordHashBytes = 32;

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string Pbkdf2(std::string_view password, const std::string& salt, int iterations) {
    std::string out(kPasswordHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(),
                          static_cast<int>(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1) {
        throw std::runtime_error("password hash failed");
    }
    return out;
}

// Frees the context on each way out, throws included. ctx is null after a failed allocation, so
// users test it first; a copy would free it twice.
struct CipherContext {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

// OpenSSL gets the key as a bare pointer and reads 32 bytes from it, so the length has to be
// checked here.
std::string KeyBytes(std::string_view keyHex) {
    auto key = base::crypto::HexDecode(keyHex);
    if (!key || key->size() != 32)
        throw std::runtime_error("sealing key must be 32 bytes");
    return *key;
}

}  // namespace

std::string Seal(std::string_view keyHex, std::string_view plaintext) {
    std::string key = KeyBytes(keyHex);
    // GCM's protection fails when a nonce repeats under one key, so each call draws a new one.
    std::string nonce = base::crypto::RandomBytes(kNonceBytes);
    std::vector<unsigned char> out(plaintext.size() + 16);
    unsigned char tag[kTagBytes];
    CipherContext c;
    int length = 0;
    int total = 0;
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(c.ctx, out.data(), &length,
                          reinterpret_cast<const unsigned char*>(plaintext.data()),
                          static_cast<int>(plaintext.size())) != 1) {
        throw std::runtime_error("sealing failed");
    }
    total = length;
    // The tag can be fetched only after the final step has run.
    if (EVP_EncryptFinal_ex(c.ctx, out.data() + total, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag) != 1) {
        throw std::runtime_error("sealing failed");
    }
    total += length;
    std::string sealed = nonce;
    sealed.append(reinterpret_cast<const char*>(tag), kTagBytes);
    sealed.append(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(total));
    return sealed;
}

std::optional<std::string> Open(std::string_view keyHex, std::string_view sealedBytes) {
    std::string key = KeyBytes(keyHex);
    std::vector<unsigned char> sealed(sealedBytes.begin(), sealedBytes.end());
    // 28 bytes is the least, the nonce and tag of an empty plaintext; a 5-byte text seals to 33.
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
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, Bytes(key), nonce) != 1 ||
        EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(out.data()), &length, body, bodySize) !=
            1 ||
        EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag) != 1) {
        return std::nullopt;
    }
    int total = length;
    // The final step checks the tag; until it succeeds, the decrypted bytes in out are unproven
    // and must not be returned.
    if (EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &length) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<std::size_t>(total + length));
    return out;
}

std::string HashPassword(std::string_view password, int iterations) {
    std::string salt = base::crypto::RandomBytes(kSaltBytes);
    std::string hash = Pbkdf2(password, salt, iterations);
    return "pbkdf2_sha256$" + std::to_string(iterations) + "$" + base::crypto::HexEncode(salt) + "$" +
           base::crypto::HexEncode(hash);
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
        // The bound is tested before a digit is added, so the largest possible result is 10000000
        // * 10 + 9, which fits an int. An empty count stays 0 and is refused below.
        if (c < '0' || c > '9' || iterations > 10000000)
            return false;
        iterations = iterations * 10 + (c - '0');
    }
    auto salt = base::crypto::HexDecode(rest.substr(first + 1, second - first - 1));
    auto expected = base::crypto::HexDecode(rest.substr(second + 1));
    if (iterations < 1 || !salt || !expected)
        return false;
    std::string actual = Pbkdf2(password, *salt, iterations);
    return base::crypto::ConstantTimeEquals(actual, *expected);
}

}  // namespace gameserver::Crypto
