#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// One #include line of a source file.
struct SourceInclude {
    std::string file;     // the including file, relative to the tree's root ("game/ui/TopUI.cpp")
    int line = 0;         // 1-based
    std::string written;  // what stands between the quotes or brackets ("engine/Log.h", "SDL.h")
    bool quoted = false;  // "..." rather than <...>
    // What it names: for a quoted include that lies in the tree next to the
    // including file (or starts with ./ or ../), its path from the root;
    // otherwise what is written.
    std::string target;
};

// The #include lines of every C and C++ file below `folders` of the tree at
// `root`, files in name order. A folder that does not exist adds nothing.
std::vector<SourceInclude> ScanIncludes(const std::filesystem::path& root,
                                        const std::vector<std::string>& folders);

}  // namespace layering
