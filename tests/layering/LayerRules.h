#pragma once

#include <regex>
#include <string>
#include <vector>

#include "layering/IncludeScan.h"

namespace layering {

// Something a layer must not include: a folder of our tree (matched by the
// start of the include's target) or a library's headers (matched by a
// pattern on the target).
struct Forbidden {
    std::string what;  // for the message: "the reference server (gameserver/)", "SDL"
    std::regex target;
};

// What the files below some top-level folders may not include.
struct LayerRule {
    std::string name;                  // a test name: "EngineKnowsNeitherGameNorPlatform"
    std::vector<std::string> folders;  // the layers it binds: "engine"
    std::vector<Forbidden> forbidden;
};

// The folders whose includes are checked; app/, tests/ and bench/ may include anything.
const std::vector<std::string>& CheckedFolders();

// The layering of this project (docs/ARCHITECTURE.md).
const std::vector<LayerRule>& ProjectRules();

// One line per include that breaks the rule, naming the file, the line, the
// include and what it reaches: "game/ui/TopUI.cpp:7 includes <SDL.h>: game/ must not include SDL".
std::vector<std::string> Violations(const LayerRule& rule, const std::vector<SourceInclude>& includes);

}  // namespace layering
