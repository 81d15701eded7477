#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

// Lower-case hexadecimal digests of the bytes given.
std::string Md5Hex(std::string_view bytes);
std::string Sha1Hex(std::string_view bytes);
std::string Sha256Hex(std::string_view bytes);

std::string Base64Encode(std::string_view bytes);
// Nothing when the text is not valid base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Bytes from the operating system's cryptographic generator. Throws
// std::runtime_error in the (practically impossible) case that it fails, since
// nothing that asked for randomness could go on safely without it.
std::string RandomBytes(std::size_t count);
std::uint32_t RandomUInt32();
// count random bytes as 2*count lower-case hexadecimal digits.
std::string RandomHex(std::size_t count);

}  // namespace engine::crypto
