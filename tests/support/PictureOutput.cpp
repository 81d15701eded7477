/*
 * Places pictures below the build's test directory; nested folders are created and existing ones
 * accepted.
 */
#include "support/PictureOutput.h"

namespace testsupport {

std::filesystem::path PictureOutputPath(const std::string& folder, const std::string& fileName) {
    const auto dir = std::filesystem::path(REELHOUSE_TEST_BINARY_DIR) / folder;
    std::filesystem::create_directories(dir);
    return dir / fileName;
}

}  // namespace testsupport
