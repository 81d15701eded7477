/*
 * Reads files and mode bits for test checks; a file that cannot be read gives an empty result or a
 * marker value, not an exception.
 */
#include "support/Files.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace testsupport {

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // An empty line is kept as a discarded value too, so index 2 is still the third line.
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    return lines;
}

unsigned PermissionBits(const std::filesystem::path& path) {
    struct stat info {};
    // The mask leaves at most 07777 (0xFFF), so 0xFFFF cannot be a real mode.
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
}

}  // namespace testsupport
