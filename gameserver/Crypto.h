#pragma once

#include <optional>
#include <string>
#include <string_view>

// The server's own uses of OpenSSL: sealing stored answers and the slow
// password hash. Digests, encodings and random values are base/Crypto.h.
namespace gameserver::Crypto {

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
