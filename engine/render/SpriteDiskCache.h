#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

// Rasterised sprites kept on disk between runs, so a second start does not
// rasterise again. One file per raster, named by its key: the digest of the
// art file's bytes, the raster size and the rasteriser that made it (see
// Key). A file holds a fixed header (magic, format version, size, key,
// SHA-256 of the pixels) and the raw RGBA pixels; anything that does not
// match all of it (damaged, cut short, another raster's file) is ignored and
// written again by the caller. The folder is 0700 and the files 0600; writes
// go to a temporary file renamed into place. Past `maxBytes` the entries
// used longest ago are dropped. Knows nothing of SDL.
class SpriteDiskCache {
public:
    // Stamps an entry when it is written or read: the oldest stamps go first.
    using Clock = std::function<std::filesystem::file_time_type()>;

    // Makes (or narrows to 0700) the folder; its parent must exist. A folder
    // that cannot be used is logged once and the cache keeps nothing.
    SpriteDiskCache(std::filesystem::path folder, std::uint64_t maxBytes, Clock clock = {});

    bool Usable() const { return usable_; }
    const std::filesystem::path& Folder() const { return folder_; }

    // What the pixels of a raster depend on: the art file's bytes, the raster
    // size and the name and version of the rasteriser.
    static std::string Key(std::string_view artBytes, int width, int height, std::string_view rasteriser);

    // The pixels stored under `key` when its entry is whole and of that size;
    // nothing when there is none, or when it is damaged (logged and counted).
    std::optional<PixelImage> Load(const std::string& key, int width, int height);
    // Writes the entry, then drops the oldest entries past the bound. False
    // (and a log line) when it cannot be written or is larger than the bound.
    bool Store(const std::string& key, const PixelImage& pixels);

    // Entries found damaged since creation.
    int Rejected() const { return rejected_; }
    // The bytes of all entries in the folder.
    std::uint64_t BytesOnDisk() const;
    std::filesystem::path EntryPath(const std::string& key) const;

    // The size of an entry file for a raster of that size.
    static std::uint64_t EntryBytes(int width, int height);

private:
    // Why an entry's bytes are not a raster of that key and size; nothing when they are.
    static std::optional<std::string> Damage(const std::string& contents, const std::string& key, int width,
                                             int height);
    void Stamp(const std::filesystem::path& entry);
    void DropOldestPastBound();

    std::filesystem::path folder_;
    std::uint64_t maxBytes_;
    Clock clock_;
    bool usable_ = false;
    int rejected_ = 0;
};

}  // namespace engine
