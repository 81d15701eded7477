#pragma once

#include <filesystem>

namespace gameserver::DataFolder {

// Makes the server's data folder owner-only whatever it was before: the
// folder 0700, the files in it (settings, database, its WAL and shared-memory
// files) without any group or other permission. Creates the folder when it
// is missing. Says so once in the log when it had to change anything.
// Throws std::runtime_error when the path cannot be used as a folder.
void MakeOwnerOnly(const std::filesystem::path& folder);

}  // namespace gameserver::DataFolder
