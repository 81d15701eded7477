#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Small file helpers of the engine's services (private to engine/).

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Whether WriteFileAtomically waits for the disk. Unsynced suits a cache
// whose reader checks what it reads: after a crash the file may be short or
// empty, but never a mix of old and new.
enum class WriteDurability { Synced, Unsynced };

// Writes a temporary file beside `file` with the given permissions (umask does
// not widen or narrow them), syncs it (unless Unsynced) and renames it over
// `file`, so readers see the old or the new contents, never a mix.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents, mode_t mode,
                         WriteDurability durability = WriteDurability::Synced);

// Creates the folder with mode 0700, or narrows an existing one to it. False
// when the path is not a real folder (a file, a symbolic link) or cannot be made.
bool MakeOwnerOnlyFolder(const std::filesystem::path& folder);

}  // namespace engine
