#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// Where a test leaves a picture for a person to look at:
// <build>/<folder>/<fileName>, the folder made when missing. These stay after
// the run; each test writes only file names of its own and removes nothing.
std::filesystem::path PictureOutputPath(const std::string& folder, const std::string& fileName);

}  // namespace testsupport
