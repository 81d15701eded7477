#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Digests, encodings and secure random values over OpenSSL, for the engine
// and the server alike. No OpenSSL header leaks out of this file's .cpp.
namespace base::crypto {

// Lower-case hexadecimal digests of the bytes given. MD5 only where a partner
// protocol is defined over it; never for secrets.
std::string Md5Hex(std::string_view bytes);
std::string Sha1Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

std::string Base64Encode(std::string_view bytes);
// Nothing when the text is not valid base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Two lower-case hexadecimal digits per byte.
std::string HexEncode(std::string_view bytes);
// Nothing when the text is not an even number of hex digits (either case).
std::optional<std::string> HexDecode(std::string_view hex);

// Bytes from the operating system's cryptographic generator. Throws
// std::runtime_error in the (practically impossible) case that it fails, since
// nothing that asked for randomness could go on safely without it.
std::string RandomBytes(std::size_t count);
std::uint32_t RandomUInt32();
// count random bytes as 2*count lower-case hexadecimal digits.
std::string RandomHex(std::size_t count);
// `length` letters and digits, each equally likely.
std::string RandomAlphanumeric(std::size_t length);

// Compares two texts in time that does not depend on where they differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace base::crypto
