// The include lines of the source tree keep the layering of
// docs/ARCHITECTURE.md. A failure names the file, the line and the include.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "layering/IncludeScan.h"
#include "layering/LayerRules.h"
#include "support/CaseNames.h"

namespace layering {

// Failure messages name the rule, not its bytes.
void PrintTo(const LayerRule& rule, std::ostream* out) {
    *out << rule.name;
}

}  // namespace layering

namespace {

using layering::LayerRule;

const std::vector<layering::SourceInclude>& TreeIncludes() {
    static const auto includes = layering::ScanIncludes(REELHOUSE_SOURCE_DIR, layering::CheckedFolders());
    return includes;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

// A check that read nothing would pass whatever the tree holds.
TEST(TheIncludeScan, ReadsEveryCheckedFolder) {
    std::set<std::string> layers;
    for (const auto& include : TreeIncludes()) {
        layers.insert(include.file.substr(0, include.file.find('/')));
    }
    for (const auto& folder : layering::CheckedFolders()) {
        EXPECT_EQ(layers.count(folder), 1u)
            << "no include found below " << REELHOUSE_SOURCE_DIR << "/" << folder;
    }
}

class TheSourceTree : public ::testing::TestWithParam<LayerRule> {};

TEST_P(TheSourceTree, KeepsTheRule) {
    const auto violations = layering::Violations(GetParam(), TreeIncludes());
    EXPECT_TRUE(violations.empty()) << "includes across the layers (see docs/ARCHITECTURE.md):\n"
                                    << Lines(violations);
}

INSTANTIATE_TEST_SUITE_P(Layers, TheSourceTree, ::testing::ValuesIn(layering::ProjectRules()),
                         testsupport::NameField{});

}  // namespace
