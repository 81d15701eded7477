/*
 * Reads, writes and appends files and narrows folder permissions, giving failure back as a return
 * value. An atomic write fills a temporary file through WriteAll, and MoveIntoPlace then gives it
 * the final name. The data folder sweep passes the folder and then its entries to NarrowToOwner,
 * with one OwnerOnlySweep collecting the counts.
 */
#include "base/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace base {
namespace {

bool WriteAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    // write may take fewer bytes than asked: if the first call takes 4 of 10, the next starts at
    // offset 4 with 6 left. Empty contents succeed without a call.
    while (done < contents.size()) {
        ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        // A signal interrupted the call before it wrote anything, so the same range is tried
        // again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Takes group and other permissions away from one entry, counting the change.
void NarrowToOwner(const std::filesystem::path& entry, mode_t mode, OwnerOnlySweep& sweep) {
    if ((mode & 077) == 0) {
        return;
    }
    // Owner, setuid, setgid and sticky bits stay: 0644 becomes 0600, 02750 becomes 02700.
    if (::chmod(entry.c_str(), mode & 07700) == 0) {
        ++sweep.narrowed;
    } else {
        ++sweep.refused;
    }
}

void NarrowEntries(const std::filesystem::path& folder, int depth, OwnerOnlySweep& sweep) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        struct stat info {};
        // lstat describes a link itself, whereas the chmod in NarrowToOwner would follow it to its
        // target.
        if (::lstat(it->path().c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
            continue;
        }
        NarrowToOwner(it->path(), info.st_mode & 07777, sweep);
        if (S_ISDIR(info.st_mode) && depth > 1) {
            NarrowEntries(it->path(), depth - 1, sweep);
        }
    }
}

// Moves the written temporary file into place: rename replaces, a hard link
// does not (it fails when the name exists).
bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& file, IfExists ifExists) {
    if (ifExists == IfExists::Replace) {
        return ::rename(temporary.c_str(), file.c_str()) == 0;
    }
    // Once linked, the file has two names; the temporary one goes whether or not link worked.
    bool linked = ::link(temporary.c_str(), file.c_str()) == 0;
    ::unlink(temporary.c_str());
    return linked;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return contents;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& contents, mode_t mode,
                         WriteOptions options) {
    const bool synced = options.durability == WriteDurability::Synced;
    std::filesystem::path temporary = file;
    // Same folder, because rename and link do not cross file systems.
    temporary += ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return false;
    }
    // open applies the umask and keeps the mode of an existing file, so fchmod sets the exact
    // bits. fsync comes before the move so that a crash cannot leave the final name on unwritten
    // data.
    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, contents) && (!synced || ::fsync(fd) == 0);
    // close stands first so that it runs even when ok is already false.
    ok = ::close(fd) == 0 && ok;
    if (!ok || !MoveIntoPlace(temporary, file, options.ifExists)) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (!synced) {
        return true;
    }
    // Make the rename itself durable.
    std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool AppendToFile(const std::filesystem::path& file, const std::string& contents, mode_t mode) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) {
        return false;
    }
    bool ok = WriteAll(fd, contents);
    return ::close(fd) == 0 && ok;
}

bool MakeOwnerOnlyFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    // EEXIST holds for any kind of entry, so lstat then checks for a folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    // Equality, so a folder at 0500 is raised to 0700 too.
    return (info.st_mode & 07777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

std::optional<OwnerOnlySweep> MakeOwnerOnlyDataFolder(const std::filesystem::path& folder) {
    // The game's layout: files in the folder and one level of subfolders (secure/, server/ ...).
    constexpr int kLayoutDepth = 2;
    std::error_code error;
    if (folder.has_parent_path()) {
        std::filesystem::create_directories(folder.parent_path(), error);
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return std::nullopt;
    }
    // The folder itself may be a link the player made; what is inside is not followed.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    OwnerOnlySweep sweep;
    // Only takes bits away, unlike MakeOwnerOnlyFolder: 0750 becomes 0700, 0500 stays.
    NarrowToOwner(folder, info.st_mode & 07777, sweep);
    NarrowEntries(folder, kLayoutDepth, sweep);
    return sweep;
}

}  // namespace base
