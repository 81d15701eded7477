/*
 * Stores and reads sprite rasters as single files in one folder, with an index made of nothing but
 * file names and modification times. Loading rebuilds the file name from the key, checks the whole
 * entry against what was asked for and stamps it as just used. Storing writes header and pixels in
 * one string, stamps the file and then trims the folder, so the stamps decide which entries go
 * first. Both return early when the constructor could not prepare the folder. A failure ends as a
 * missing raster or a false result, which the caller answers by rasterising.
 */
#include "engine/render/SpriteDiskCache.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <tuple>
#include <vector>

#include "base/Crypto.h"
#include "base/FileUtil.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Entry layout, numbers little-endian:
//   magic (8) | format version (4) | width (4) | height (4) | key (64 hex) |
//   SHA-256 of the pixels (64 hex) | width * height * 4 bytes of RGBA, rows top to bottom
constexpr std::string_view kMagic = "RHSPRITE";
// This number is both in the header and in the text hashed by Key(), so raising it changes every
// file name; entries under old names are then no longer asked for and age out through the size
// bound.
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::size_t kDigestChars = 64;
// Each offset builds on the one before: version at 8, width at 12, height at 16, key at 20,
// checksum at 84 and pixels from 148. Store() appends the fields in this same order, so a change
// here needs the same change there.
constexpr std::size_t kVersionAt = kMagic.size();
constexpr std::size_t kWidthAt = kVersionAt + 4;
constexpr std::size_t kHeightAt = kWidthAt + 4;
constexpr std::size_t kKeyAt = kHeightAt + 4;
constexpr std::size_t kChecksumAt = kKeyAt + kDigestChars;
constexpr std::size_t kHeaderBytes = kChecksumAt + kDigestChars;

constexpr std::string_view kEntrySuffix = ".sprite";
// What WriteFileAtomically leaves behind when the process dies mid-write.
constexpr std::string_view kTemporaryMark = ".sprite.tmp-";

// Shifts out the lowest byte first whatever the machine's own byte order: 300 becomes 44, 1, 0, 0.
void AppendWord(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// Reads from the highest byte down, undoing AppendWord: 44, 1, 0, 0 gives 1 * 256 + 44 = 300. The
// caller must have checked that four bytes exist at that offset.
std::uint32_t WordAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// A view into the image's own buffer, valid only while the image lives and its pixels are not
// resized.
std::string_view PixelBytes(const PixelImage& image) {
    return {reinterpret_cast<const char*>(image.rgba.data()), image.rgba.size()};
}

// Keys name files, so only what Key() makes is accepted.
bool IsKey(std::string_view key) {
    return key.size() == kDigestChars &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Must hold before EntryBytes() is called, since a negative side would turn into a huge unsigned
// number there.
bool IsPositiveSize(int width, int height) { return width > 0 && height > 0; }

// The file's bytes when it has exactly `bytes` of them. The size is checked
// first, so a stray large file is never read whole.
std::optional<std::string> ReadEntry(const std::filesystem::path& file, std::uint64_t bytes) {
    std::error_code error;
    // On failure file_size sets the error code instead of throwing, so a file that vanished or
    // cannot be examined ends up here too.
    if (std::filesystem::file_size(file, error) != bytes || error) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string contents(bytes, '\0');
    // The file may change between the size check and the read: a shorter one fails the read, and a
    // longer one still has a byte to peek at.
    if (!in.read(contents.data(), static_cast<std::streamsize>(bytes)) || in.peek() != std::ifstream::traits_type::eof()) {
        return std::nullopt;
    }
    return contents;
}

// What the trimming pass needs to know about one entry: where it is, what removing it frees and
// when it was last used.
struct EntryFile {
    std::filesystem::path path;
    std::uint64_t bytes = 0;
    std::filesystem::file_time_type stamp;
};

}  // namespace

SpriteDiskCache::SpriteDiskCache(std::filesystem::path folder, std::uint64_t maxBytes, Clock clock)
    : folder_(std::move(folder)), maxBytes_(maxBytes), clock_(std::move(clock)) {
    // An empty std::function throws when called, so a missing clock is replaced before Stamp() can
    // use it.
    if (!clock_) {
        clock_ = [] { return std::filesystem::file_time_type::clock::now(); };
    }
    usable_ = base::MakeOwnerOnlyFolder(folder_);
    if (!usable_) {
        Log::Error("sprite cache: cannot use the folder " + folder_.string() +
                   " (not a folder of ours, or not writable); sprites are rasterised on every start");
    }
}

// The fields are separated by newlines so that neighbouring values cannot run together, and the
// art goes in as a digest of fixed length. Any change in art, size, rasteriser or format version
// therefore gives a new file name rather than a stale hit.
std::string SpriteDiskCache::Key(std::string_view artBytes, int width, int height, std::string_view rasteriser) {
    std::string recipe = "format " + std::to_string(kFormatVersion) + "\n" + std::string(rasteriser) + "\n" +
                         std::to_string(width) + "x" + std::to_string(height) + "\n" +
                         base::crypto::Sha256Hex(artBytes);
    return base::crypto::Sha256Hex(recipe);
}

std::uint64_t SpriteDiskCache::EntryBytes(int width, int height) {
    // Both sides are widened before multiplying, so a large raster does not overflow int. A 2x3
    // raster takes 148 + 2 * 3 * 4 = 172 bytes.
    return kHeaderBytes + static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
}

std::filesystem::path SpriteDiskCache::EntryPath(const std::string& key) const {
    return folder_ / (key + std::string(kEntrySuffix));
}

std::optional<PixelImage> SpriteDiskCache::Load(const std::string& key, int width, int height) {
    if (!usable_ || !IsKey(key) || !IsPositiveSize(width, height)) {
        return std::nullopt;
    }
    std::filesystem::path entry = EntryPath(key);
    std::error_code error;
    // A missing entry is the normal first-run case, so it returns before anything is counted as
    // rejected or logged.
    if (!std::filesystem::exists(entry, error)) {
        return std::nullopt;
    }
    auto contents = ReadEntry(entry, EntryBytes(width, height));
    auto why = contents ? Damage(*contents, key, width, height)
                        : std::optional<std::string>("it is cut short, too long or unreadable");
    if (why) {
        // The bad file stays in place; a later Store() under the same key replaces it.
        ++rejected_;
        Log::Error("sprite cache: ignoring " + entry.filename().string() + ": " + *why + "; rasterising again");
        return std::nullopt;
    }
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(contents->begin() + static_cast<std::ptrdiff_t>(kHeaderBytes), contents->end());
    // Reading counts as use: without this stamp the bound would drop entries by age of writing,
    // even those loaded on every start.
    Stamp(entry);
    return image;
}

std::optional<std::string> SpriteDiskCache::Damage(const std::string& contents, const std::string& key, int width,
                                                   int height) {
    // Comes first because the checks below read at fixed offsets and rely on the whole header
    // being there.
    if (contents.size() != EntryBytes(width, height)) {
        return "it is cut short or too long";
    }
    if (std::string_view(contents).substr(0, kMagic.size()) != kMagic) {
        return "it is not a sprite cache entry";
    }
    if (WordAt(contents, kVersionAt) != kFormatVersion) {
        return "it is of another format version";
    }
    if (WordAt(contents, kWidthAt) != static_cast<std::uint32_t>(width) ||
        WordAt(contents, kHeightAt) != static_cast<std::uint32_t>(height)) {
        return "it holds a raster of another size";
    }
    if (std::string_view(contents).substr(kKeyAt, kDigestChars) != key) {
        return "it belongs to another raster";
    }
    // The checksum is compared last, as it is the one check that has to hash all the pixels.
    std::string_view pixels = std::string_view(contents).substr(kHeaderBytes);
    if (std::string_view(contents).substr(kChecksumAt, kDigestChars) != base::crypto::Sha256Hex(pixels)) {
        return "its pixels do not match their checksum";
    }
    return std::nullopt;
}

bool SpriteDiskCache::Store(const std::string& key, const PixelImage& pixels) {
    // The pixel count must agree with the sides, or the entry written here would fail the size
    // check when loaded.
    if (!usable_ || !IsKey(key) || !IsPositiveSize(pixels.width, pixels.height) ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4) {
        return false;
    }
    // Such an entry could not stay within the bound, and trimming would throw out the older ones
    // before reaching it.
    if (EntryBytes(pixels.width, pixels.height) > maxBytes_) {
        Log::Error("sprite cache: a " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height) +
                   " raster is larger than the whole cache; not kept");
        return false;
    }
    std::string contents;
    contents.reserve(EntryBytes(pixels.width, pixels.height));
    contents.append(kMagic);
    AppendWord(contents, kFormatVersion);
    AppendWord(contents, static_cast<std::uint32_t>(pixels.width));
    AppendWord(contents, static_cast<std::uint32_t>(pixels.height));
    contents.append(key);
    contents.append(base::crypto::Sha256Hex(PixelBytes(pixels)));
    contents.append(PixelBytes(pixels));
    std::filesystem::path entry = EntryPath(key);
    // A lost cache entry is only a raster made again, so it is not worth a wait for the disk.
    if (!base::WriteFileAtomically(entry, contents, 0600, {.durability = base::WriteDurability::Unsynced})) {
        Log::Error("sprite cache: cannot write " + entry.string());
        return false;
    }
    // Stamped before trimming, so the new entry is ordered by the cache's clock like the others,
    // not by the time the file system gave it.
    Stamp(entry);
    DropOldestPastBound();
    return true;
}

void SpriteDiskCache::Stamp(const std::filesystem::path& entry) {
    std::error_code ignored;
    // A failure is ignored because the entry itself is intact; it merely keeps its former place in
    // the order of removal.
    std::filesystem::last_write_time(entry, clock_(), ignored);
}

std::uint64_t SpriteDiskCache::BytesOnDisk() const {
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code itemError;
        // Leftover temporary files end differently and are not counted.
        if (item.is_regular_file(itemError) && item.path().filename().string().ends_with(kEntrySuffix)) {
            total += item.file_size(itemError);
        }
    }
    return total;
}

void SpriteDiskCache::DropOldestPastBound() {
    std::vector<EntryFile> entries;
    std::uint64_t total = 0;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code itemError;
        std::string name = item.path().filename().string();
        if (!item.is_regular_file(itemError)) {
            continue;
        }
        if (name.find(kTemporaryMark) != std::string::npos) {
            std::filesystem::remove(item.path(), itemError);
            continue;
        }
        if (!name.ends_with(kEntrySuffix)) {
            continue;
        }
        EntryFile entry{item.path(), item.file_size(itemError), item.last_write_time(itemError)};
        total += entry.bytes;
        entries.push_back(std::move(entry));
    }
    // Equal stamps are ordered by path, so the choice does not depend on the order in which the
    // folder is listed.
    std::sort(entries.begin(), entries.end(), [](const EntryFile& a, const EntryFile& b) {
        return std::tie(a.stamp, a.path) < std::tie(b.stamp, b.path);
    });
    for (const EntryFile& entry : entries) {
        if (total <= maxBytes_) {
            break;
        }
        std::error_code removeError;
        // Only a successful removal lowers the total; when one fails, the loop goes on to the next
        // oldest. With a bound of 1000 and three entries of 400, removing one brings 1200 down to
        // 800 and the loop stops.
        if (std::filesystem::remove(entry.path, removeError)) {
            total -= entry.bytes;
        }
    }
}

}  // namespace engine
