#pragma once

// Small helpers shared by the tests of the desktop stand-ins.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Time.h"
#include "support/TempDir.h"

namespace standintest {

using testsupport::TempDir;

// 2026-12-23 06:00:00 UTC; with kIndiaOffset it reads 11:30 local time.
constexpr double kDecember23Utc = 1798005600.0;
constexpr int kIndiaOffset = 5 * 3600 + 1800;

inline std::shared_ptr<engine::ManualWallClock> IndiaClock() {
    return std::make_shared<engine::ManualWallClock>(kDecember23Utc, kIndiaOffset);
}

// Every line of a file, as written.
inline std::vector<std::string> ReadRawLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace standintest
