#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Small wrappers over OpenSSL used by the server: digests, secure random
// values and the slow password hash.
namespace gameserver::Crypto {

// Lower-case hexadecimal SHA-1 of the bytes of `text`.
std::string Sha1Hex(std::string_view text);

// Lower-case hexadecimal SHA-256 of the bytes of `text`.
std::string Sha256Hex(std::string_view text);

// Lower-case hexadecimal MD5 of the bytes of `text`. Only for the general
// back end's form signature, which is defined over MD5; never for secrets.
std::string Md5Hex(std::string_view text);

// `count` bytes from the operating system's secure generator, as hex text.
std::string RandomHex(std::size_t count);

// A random string of letters and digits from the secure generator.
std::string RandomAlphanumeric(std::size_t length);

// Compares two texts in time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

// AES-256-GCM with a key of 32 bytes given as 64 hex digits. Seal gives
// raw bytes (nonce, tag, ciphertext); Open gives nothing when the bytes were
// not sealed with that key or have been altered.
std::string Seal(std::string_view keyHex, std::string_view plaintext);
std::optional<std::string> Open(std::string_view keyHex, std::string_view sealed);

// Salted PBKDF2-HMAC-SHA256 hash in the self-describing form
// "pbkdf2_sha256$<iterations>$<salt hex>$<hash hex>".
std::string HashPassword(std::string_view password, int iterations = 120000);

// True when `password` matches a value made by HashPassword.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace gameserver::Crypto
