#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testsupport {

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Every line of a JSON-lines file, parsed; a line that is not JSON reads as a
// discarded value, so a test can tell.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path);

// The permission bits of a file or folder (as in 0600), or 0xFFFF when it does not exist.
unsigned PermissionBits(const std::filesystem::path& path);

}  // namespace testsupport
