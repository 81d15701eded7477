// The layers meet only where they should: the game sees the platform
// interfaces, never the desktop stand-ins behind them; the platform never sees
// the game; the engine never sees the platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(REELHOUSE_ASSETS_DIR).parent_path();

struct IncludeRule {
    const char* label;
    const char* folder;     // below the source root
    const char* forbidden;  // the start of an include path the folder must not use
};

void PrintTo(const IncludeRule& rule, std::ostream* out) { *out << rule.label; }

// "file:line: text" of every #include "<forbidden>..." in the folder's sources.
std::vector<std::string> Offences(const IncludeRule& rule) {
    const std::string directive = std::string("#include \"") + rule.forbidden;
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / rule.folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (line.rfind(directive, 0) == 0) {
                found.push_back(entry.path().lexically_relative(kSourceRoot).string() + ":" +
                                std::to_string(number) + ": " + line);
            }
        }
    }
    return found;
}

class IncludeRulesTest : public ::testing::TestWithParam<IncludeRule> {};

TEST_P(IncludeRulesTest, NoSourceOfTheFolderIncludesTheForbiddenLayer) {
    ASSERT_TRUE(std::filesystem::is_directory(kSourceRoot / GetParam().folder)) << kSourceRoot / GetParam().folder;
    EXPECT_EQ(Offences(GetParam()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Layers, IncludeRulesTest,
    ::testing::Values(IncludeRule{"GameSeesNoDesktopStandIn", "game", "platform/desktop/"},
                      IncludeRule{"PlatformSeesNoGame", "platform", "game/"},
                      IncludeRule{"EngineSeesNoPlatform", "engine", "platform/"}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
