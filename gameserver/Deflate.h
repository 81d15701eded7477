#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Raw deflate (zlib, no header) for what the server keeps that compresses
// well: the stored answers of the replay store.
namespace gameserver::Deflate {

std::string Compress(std::string_view bytes);

// The original bytes, or nothing when `compressed` is not a whole deflate
// stream or expands beyond `maxBytes`.
std::optional<std::string> Expand(std::string_view compressed, std::size_t maxBytes);

}  // namespace gameserver::Deflate
