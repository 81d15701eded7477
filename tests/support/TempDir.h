#pragma once

#include <filesystem>
#include <string_view>

namespace testsupport {

// A fresh folder of the running test under the system's temporary folder,
// removed with everything in it when the object goes. Its name carries the
// test's suite and name, the process id and a random part, so tests running in
// parallel processes (and builds of other presets) never share one:
// /tmp/reelhouse-PrefsTest-SetIsDurable-4711-a8Xk2q.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes `bytes` to `relative` below the folder, creating the folders on the
    // way; gives the file's full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
