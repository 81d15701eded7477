#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace base {

// Small file helpers for owner-only files: the player's data folder (the
// engine's services, the platform stand-ins, the app) and the server's
// settings.

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Whether WriteFileAtomically waits for the disk. Unsynced suits a cache
// whose reader checks what it reads: after a crash the file may be short or
// empty, but never a mix of old and new.
enum class WriteDurability { Synced, Unsynced };

// What WriteFileAtomically does when `file` exists already. Fail keeps it and
// gives false: of two processes creating the same file, one wins.
enum class IfExists { Replace, Fail };

struct WriteOptions {
    WriteDurability durability = WriteDurability::Synced;
    IfExists ifExists = IfExists::Replace;
};

// Writes a temporary file beside `file` with the given permissions (umask does
// not widen or narrow them), syncs it (unless Unsynced) and moves it to `file`,
// so readers see the old or the new contents, never a mix.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents, mode_t mode,
                         WriteOptions options = {});

// Appends to the file, creating it with the given permissions (umask may
// narrow them, never widen them). False when it cannot be opened or written.
bool AppendToFile(const std::filesystem::path& file, const std::string& contents, mode_t mode);

// Creates the folder with mode 0700 (missing parents get the usual
// permissions), or narrows an existing one to it. False when the path is not a
// real folder (a file, a symbolic link) or cannot be made.
bool MakeOwnerOnlyFolder(const std::filesystem::path& folder);

// What MakeOwnerOnlyDataFolder changed.
struct OwnerOnlySweep {
    int narrowed = 0;  // entries (the folder included) that had group or other permissions
    int refused = 0;   // entries whose permissions could not be changed
};

// Makes the player's data folder owner-only: creates it with mode 0700 (and any
// missing parents), or takes group and other permissions away from it, its
// entries and its subfolders' entries (the depth of the game's own layout).
// A symbolic link inside is left alone, and so is what it points to. Nothing
// when the path is not a folder or cannot be made.
std::optional<OwnerOnlySweep> MakeOwnerOnlyDataFolder(const std::filesystem::path& folder);

}  // namespace base
