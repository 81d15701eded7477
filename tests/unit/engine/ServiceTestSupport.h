/*
 * Guard objects that change something outside the test and undo it in their destructors, so they
 * are meant to be locals of the test that needs them. The log sink and the environment belong to
 * the whole process, so guards on the same one affect each other. A small helper reads a file's
 * permission bits for comparison with an octal mode.
 */
#pragma once

// Small fixtures shared by the tests of the engine's services.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace servicetest {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "reelhouse-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place before pattern is copied. On failure the path
        // stays empty, which Path() then returns.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code error;
        // Gives the owner full rights on the top folder again, in case a test removed them, since
        // remove_all could not empty it otherwise. The error_code overloads keep the destructor
        // from throwing.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Turns the engine log on and keeps its lines while alive.
class LogCapture {
public:
    LogCapture() : wasEnabled_(engine::Log::Enabled()) {
        // Installed before logging is switched on, so no line produced by the switch can miss the
        // capture.
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(line);
        });
        engine::Log::SetEnabled(true);
    }
    ~LogCapture() {
        // The sink holds this object's address, so it must go before the members do. It is
        // cleared, not put back, so an outer capture would stop receiving lines.
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(const std::string& text) const {
        // Searches a copy, so the lock is not held during the search and lines logged meanwhile
        // are not seen.
        for (const std::string& line : Lines()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    bool wasEnabled_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Sets (or, with nullopt, removes) an environment variable while alive.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        // Copied at once because a later setenv may invalidate the pointer. An unset variable
        // leaves old_ empty, so the destructor removes it again instead of setting it to "".
        if (const char* old = std::getenv(name_.c_str())) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

// Follows symbolic links and masks off the file type. A failed stat gives 0xFFFF, which is above
// the largest possible mode 07777 and so equals no expected value.
inline unsigned PermissionBits(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0xFFFFu;
}

}  // namespace servicetest
