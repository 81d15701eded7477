/*
 * Finds the include lines in chosen folders of a source tree and works out which file each one
 * names. ScanIncludes lists the source files of one folder at a time, reads them line by line and
 * passes each match to TargetOf for its path from the root. File system errors do not throw but
 * shorten the result: a file that cannot be opened yields no lines.
 */
#include "layering/IncludeScan.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

namespace layering {
namespace {

namespace fs = std::filesystem;

// Case counts and only the last ending is compared: a.test.cpp passes, X.CPP does not.
bool IsSourceFile(const fs::path& path) {
    static const std::set<std::string> kEndings = {".h",   ".hh", ".hpp", ".hxx", ".inl",
                                                   ".ipp", ".c",  ".cc",  ".cpp", ".cxx"};
    return kEndings.count(path.extension().string()) > 0;
}

std::vector<fs::path> SourceFilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        return files;
    }
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // is_regular_file follows links, so linked files need the second check to be left out.
        if (it->is_regular_file(error) && !it->is_symlink(error) && IsSourceFile(it->path())) {
            files.push_back(it->path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

// A quoted include is looked up next to the including file first, as the
// compiler does; one that is not there is found on the include path (the
// root), so it stands for itself.
std::string TargetOf(const fs::path& root, const fs::path& file, const std::string& written, bool quoted) {
    if (!quoted) {
        return written;
    }
    const bool explicitlyRelative = written.rfind("./", 0) == 0 || written.rfind("../", 0) == 0;
    const fs::path beside = file.parent_path() / written;
    std::error_code error;
    if (explicitlyRelative || fs::is_regular_file(beside, error)) {
        // From game/ui/TopUI.cpp, "../Log.h" becomes game/ui/../Log.h and then game/Log.h.
        return beside.lexically_normal().lexically_relative(root).generic_string();
    }
    return written;
}

}  // namespace

std::vector<SourceInclude> ScanIncludes(const fs::path& root, const std::vector<std::string>& folders) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    // lexically_relative compares paths part by part without resolving "..", so the root must be
    // normalized like the targets.
    const fs::path base = root.lexically_normal();
    std::vector<SourceInclude> found;
    for (const auto& folder : folders) {
        for (const auto& file : SourceFilesBelow(base / folder)) {
            std::ifstream in(file);
            std::string text;
            int number = 0;
            while (std::getline(in, text)) {
                ++number;
                std::smatch match;
                if (std::regex_search(text, match, kInclude)) {
                    const std::string written = match[2];
                    const bool quoted = match[1] == "\"";
                    found.push_back({file.lexically_relative(base).generic_string(), number, written, quoted,
                                     TargetOf(base, file, written, quoted)});
                }
            }
        }
    }
    return found;
}

}  // namespace layering
