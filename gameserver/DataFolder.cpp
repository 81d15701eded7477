/*
 * Narrows the folder's permissions through base::MakeOwnerOnlyDataFolder and turns the sweep's
 * counts into warnings. No result from the sweep throws, whereas entries whose permissions could
 * not be changed are only logged, and the call still returns normally.
 */
#include "gameserver/DataFolder.h"

#include <stdexcept>
#include <string>

#include "base/FileUtil.h"
#include "gameserver/Log.h"

namespace gameserver::DataFolder {

void MakeOwnerOnly(const std::filesystem::path& folder) {
    auto sweep = base::MakeOwnerOnlyDataFolder(folder);
    if (!sweep)
        throw std::runtime_error("cannot use the data folder " + folder.string());
    if (sweep->narrowed > 0) {
        Log::Warning("the data folder " + folder.string() + " was open to other users: " +
                     std::to_string(sweep->narrowed) + " entries made owner-only");
    }
    if (sweep->refused > 0) {
        Log::Warning("the data folder " + folder.string() + ": " + std::to_string(sweep->refused) +
                     " entries stay open to other users (their permissions could not be changed)");
    }
}

}  // namespace gameserver::DataFolder
