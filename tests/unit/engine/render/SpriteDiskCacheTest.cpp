// The folder of rasterised sprites kept between runs: entries come back as
// stored, anything damaged is refused, the folder stays under its bound and
// owner-only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/SpriteDiskCache.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Stands for the name and version of the rasteriser, one of the inputs to the key.
constexpr std::string_view kRasteriser = "test rasteriser 1.0";

// A raster whose every pixel depends on `seed`, so two rasters never match by chance.
PixelImage Raster(int width, int height, int seed) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        // Stays within 0 to 250, so it fits a byte. Neighbouring seeds differ in each byte: the
        // first is 31 for seed 1 and 62 for seed 2.
        image.rgba[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed) * 31) % 251);
    }
    return image;
}

// The default size matches the 8 by 4 rasters used in these tests. The seed goes into the art
// text, so different seeds stand for different sprites.
std::string KeyOf(int seed, int width = 8, int height = 4) {
    return SpriteDiskCache::Key("<svg id=\"" + std::to_string(seed) + "\"/>", width, height, kRasteriser);
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's whole content. The stream is a temporary, so the bytes are flushed and the
// file closed by the end of the statement.
void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

unsigned Mode(const fs::path& path) {
    // Zeroed first, so a path that cannot be examined gives mode 0 and fails the comparisons.
    // lstat reports on a link itself and not on its target, and the mask drops the file type bits.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class SpriteDiskCacheTest : public ::testing::Test {
protected:
    // Each reading of the clock is one second after the one before.
    SpriteDiskCache::Clock SteppingClock() {
        // The count belongs to the fixture, so caches opened one after another in a test share one
        // timeline. Distinct times make the order of use certain without sleeping. The function
        // keeps a pointer to the fixture, which outlives the caches in the test bodies.
        return [this] { return base_ + std::chrono::seconds(++ticks_); };
    }
    std::unique_ptr<SpriteDiskCache> Open(std::uint64_t maxBytes = std::uint64_t{1} << 20) {
        return std::make_unique<SpriteDiskCache>(folder, maxBytes, SteppingClock());
    }

    // Must be declared before folder, whose initialiser asks it for the path. The sprites folder
    // itself does not exist yet; that lets tests put a file or a wider folder in its place before
    // calling Open.
    testsupport::TempDir temp;
    fs::path folder = temp.Path() / "sprites";

private:
    fs::file_time_type base_ = fs::file_time_type::clock::now();
    int ticks_ = 0;
};

TEST_F(SpriteDiskCacheTest, StoredRasterComesBackOnTheNextStart) {
    auto first = Open();
    ASSERT_TRUE(first->Usable());
    PixelImage raster = Raster(8, 4, 1);
    ASSERT_TRUE(first->Store(KeyOf(1), raster));
    // A second cache object on the same folder has to find the raster on disk, as a new run of the
    // program would.
    auto again = Open();
    auto loaded = again->Load(KeyOf(1), 8, 4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 8);
    EXPECT_EQ(loaded->height, 4);
    EXPECT_EQ(loaded->rgba, raster.rgba);
    EXPECT_EQ(again->Rejected(), 0);
}

TEST_F(SpriteDiskCacheTest, NoEntryIsNothingAndNoComplaint) {
    testsupport::LogCapture log;
    auto cache = Open();
    EXPECT_FALSE(cache->Load(KeyOf(1), 8, 4));
    // A missing entry is an ordinary miss: it is neither counted as rejected nor logged, unlike
    // the damaged files below.
    EXPECT_EQ(cache->Rejected(), 0);
    EXPECT_EQ(log.Count("sprite cache"), 0);
}

TEST_F(SpriteDiskCacheTest, AskingForAnotherSizeFindsNothing) {
    auto cache = Open();
    ASSERT_TRUE(cache->Store(KeyOf(1), Raster(8, 4, 1)));
    // 4 by 8 has as many pixels as 8 by 4, so a check of the byte count alone would let this
    // through.
    EXPECT_FALSE(cache->Load(KeyOf(1), 4, 8));
}

// One way an entry file can be spoilt, given its bytes and those of another
// raster's entry of the same size.
struct Damage {
    const char* name;
    // A plain function pointer is enough, as the cases below are lambdas that capture nothing.
    void (*spoil)(std::string& entry, const std::string& otherEntry);
};

// gtest finds this by its name and uses it to show the parameter in messages; otherwise it would
// print the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

// WithParamInterface and not TestWithParam, because the fixture already derives from
// ::testing::Test and must not do so twice.
class DamagedEntry : public SpriteDiskCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedEntry, IsIgnoredSaidAndWrittenAgain) {
    testsupport::LogCapture log;
    auto cache = Open();
    PixelImage raster = Raster(8, 4, 1);
    ASSERT_TRUE(cache->Store(KeyOf(1), raster));
    ASSERT_TRUE(cache->Store(KeyOf(2), Raster(8, 4, 2)));
    fs::path entry = cache->EntryPath(KeyOf(1));
    std::string bytes = ReadBytes(entry);
    // The second entry is passed along so that one case can put a complete, well-formed file under
    // the wrong key.
    GetParam().spoil(bytes, ReadBytes(cache->EntryPath(KeyOf(2))));
    WriteBytes(entry, bytes);

    EXPECT_FALSE(cache->Load(KeyOf(1), 8, 4));
    EXPECT_EQ(cache->Rejected(), 1);
    EXPECT_EQ(log.Count("sprite cache: ignoring " + entry.filename().string()), 1);

    // A refused entry must not block its key: storing again replaces the spoilt file, and the load
    // after it succeeds.
    ASSERT_TRUE(cache->Store(KeyOf(1), raster));
    auto loaded = cache->Load(KeyOf(1), 8, 4);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rgba, raster.rgba);
}

// The byte offsets are tied to the layout of the entry file and have to change with it. Swapping
// bytes 12 and 16 turns 8 by 4 into 4 by 8, which leaves the file's length as it was. The last
// byte of the file belongs to the pixels.
INSTANTIATE_TEST_SUITE_P(
    Entries, DamagedEntry,
    ::testing::Values(Damage{"Empty", [](std::string& e, const std::string&) { e.clear(); }},
                      Damage{"CutShort", [](std::string& e, const std::string&) { e.resize(e.size() - 10); }},
                      Damage{"LongerThanItShouldBe", [](std::string& e, const std::string&) { e += "extra"; }},
                      Damage{"OtherMagic", [](std::string& e, const std::string&) { e[0] = 'X'; }},
                      Damage{"OtherFormatVersion", [](std::string& e, const std::string&) { e[8] = 9; }},
                      // The same number of pixels, the other way round.
                      Damage{"OtherShape",
                             [](std::string& e, const std::string&) { std::swap(e[12], e[16]); }},
                      Damage{"ChecksumChanged", [](std::string& e, const std::string&) { e[100] ^= 0x01; }},
                      Damage{"PixelChanged", [](std::string& e, const std::string&) { e[e.size() - 1] ^= 0x40; }},
                      Damage{"AnotherRastersEntry", [](std::string& e, const std::string& other) { e = other; }},
                      Damage{"NotAnEntryAtAll",
                             [](std::string& e, const std::string&) { e.assign(e.size(), 'z'); }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(SpriteDiskCacheTest, KeyFollowsEverythingThatMakesThePixels) {
    const std::string art = "<svg width=\"10\" height=\"10\"><rect fill=\"#ff0000\"/></svg>";
    const std::string key = SpriteDiskCache::Key(art, 20, 10, kRasteriser);
    EXPECT_EQ(SpriteDiskCache::Key(art, 20, 10, kRasteriser), key) << "the same inputs give the same key";
    std::string recoloured = art;
    // Changes one letter of the colour and keeps the length, so a key built from the art's size
    // alone would not notice.
    recoloured[recoloured.find("ff0000")] = 'e';
    // Each row changes one input and leaves the rest, apart from the swapped pair, which would
    // slip through if the key used just the product of width and height.
    const std::pair<const char*, std::string> changes[] = {
        {"one byte of the art", SpriteDiskCache::Key(recoloured, 20, 10, kRasteriser)},
        {"the width", SpriteDiskCache::Key(art, 21, 10, kRasteriser)},
        {"the height", SpriteDiskCache::Key(art, 20, 11, kRasteriser)},
        {"width and height swapped", SpriteDiskCache::Key(art, 10, 20, kRasteriser)},
        {"the rasteriser", SpriteDiskCache::Key(art, 20, 10, "test rasteriser 1.1")},
    };
    for (const auto& [what, changed] : changes) {
        EXPECT_NE(changed, key) << what;
    }
}

TEST_F(SpriteDiskCacheTest, StaysUnderItsBoundDroppingTheOldestFirst) {
    // Room for exactly three entries of this size. The fourth store pushes out entry 1, the fifth
    // entry 2 and the sixth entry 3, so 4 to 6 remain.
    const std::uint64_t bound = SpriteDiskCache::EntryBytes(8, 4) * 3;
    auto cache = Open(bound);
    for (int seed = 1; seed <= 6; ++seed) {
        ASSERT_TRUE(cache->Store(KeyOf(seed), Raster(8, 4, seed)));
        EXPECT_LE(cache->BytesOnDisk(), bound) << "after entry " << seed;
    }
    for (int seed = 1; seed <= 6; ++seed) {
        EXPECT_EQ(fs::exists(cache->EntryPath(KeyOf(seed))), seed > 3) << "entry " << seed;
    }
}

TEST_F(SpriteDiskCacheTest, ReadingAnEntryKeepsItOverOnesUsedEarlier) {
    auto cache = Open(SpriteDiskCache::EntryBytes(8, 4) * 3);
    for (int seed = 1; seed <= 3; ++seed) {
        ASSERT_TRUE(cache->Store(KeyOf(seed), Raster(8, 4, seed)));
    }
    // Loading entry 1 makes it newer than 2 and 3. The next store needs room for one entry, so 2
    // goes, although 1 was stored first.
    ASSERT_TRUE(cache->Load(KeyOf(1), 8, 4));
    ASSERT_TRUE(cache->Store(KeyOf(4), Raster(8, 4, 4)));
    EXPECT_TRUE(fs::exists(cache->EntryPath(KeyOf(1))));
    EXPECT_FALSE(fs::exists(cache->EntryPath(KeyOf(2)))) << "the one used longest ago goes";
    EXPECT_TRUE(fs::exists(cache->EntryPath(KeyOf(3))));
}

TEST_F(SpriteDiskCacheTest, RasterLargerThanTheWholeCacheIsNotKept) {
    testsupport::LogCapture log;
    // One byte less than a single entry needs, the largest bound at which the raster still cannot
    // fit.
    auto cache = Open(SpriteDiskCache::EntryBytes(8, 4) - 1);
    EXPECT_FALSE(cache->Store(KeyOf(1), Raster(8, 4, 1)));
    EXPECT_EQ(cache->BytesOnDisk(), 0u);
    EXPECT_EQ(log.Count("larger than the whole cache"), 1);
}

TEST_F(SpriteDiskCacheTest, FolderAndEntriesAreOwnerOnly) {
    fs::create_directories(folder);
    // The folder exists beforehand with mode 0755, so the cache has to narrow it and cannot rely
    // on the mode it would give a folder of its own.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    mode_t previous = ::umask(0);  // whatever the umask, nothing is readable by others
    auto cache = Open();
    // The result is kept and checked after the umask is back. The umask holds for the whole
    // process, and a failed ASSERT before the restore would leave it at 0 for later tests.
    bool stored = cache->Store(KeyOf(1), Raster(8, 4, 1));
    ::umask(previous);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Mode(folder), 0700u) << "an existing wider folder is narrowed";
    EXPECT_EQ(Mode(cache->EntryPath(KeyOf(1))), 0600u);
}

TEST_F(SpriteDiskCacheTest, WritesLeaveNoTemporaryFilesAndClearOnesLeftByACrash) {
    auto cache = Open();
    // Written after the cache was opened, so it is the Store below that has to clear it away.
    fs::path leftOver = folder / (KeyOf(9) + ".sprite.tmp-12345");
    WriteBytes(leftOver, "half a raster");
    fs::path stranger = folder / "notes.txt";
    WriteBytes(stranger, "not ours");
    ASSERT_TRUE(cache->Store(KeyOf(1), Raster(8, 4, 1)));
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) {
        names.push_back(item.path().filename().string());
    }
    // A directory is listed in no fixed order. After sorting, the entry comes before notes.txt,
    // since hex digits sort before the letter n.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{KeyOf(1) + ".sprite", "notes.txt"}))
        << "the crash's temporary file goes, a file not of the cache stays";
}

TEST_F(SpriteDiskCacheTest, FolderThatCannotBeUsedKeepsNothingAndSaysSo) {
    testsupport::LogCapture log;
    // A plain file takes the folder's path, so the directory can be neither created nor opened.
    WriteBytes(folder, "a file where the folder should be");
    auto cache = Open();
    EXPECT_FALSE(cache->Usable());
    EXPECT_FALSE(cache->Store(KeyOf(1), Raster(8, 4, 1)));
    EXPECT_FALSE(cache->Load(KeyOf(1), 8, 4));
    EXPECT_EQ(log.Count("sprite cache: cannot use the folder"), 1);
    // The file in the way is left as it was, not deleted to make room for the folder.
    EXPECT_EQ(ReadBytes(folder), "a file where the folder should be");
}

TEST_F(SpriteDiskCacheTest, KeysThatAreNotDigestsAreRefused) {
    auto cache = Open();
    // In turn: a path that climbs out of the folder, an empty key, 64 letters that are not hex
    // digits, and a real key with a path added to it.
    const std::vector<std::string> keys = {"../escape", "", std::string(64, 'G'), KeyOf(1) + "/x"};
    for (const std::string& key : keys) {
        EXPECT_FALSE(cache->Store(key, Raster(8, 4, 1))) << key;
        EXPECT_FALSE(cache->Load(key, 8, 4)) << key;
    }
    // The place where the first key would have ended up: one level above the folder, with the
    // entry suffix added.
    EXPECT_FALSE(fs::exists(temp.Path() / "escape.sprite"));
    EXPECT_EQ(cache->BytesOnDisk(), 0u);
}

}  // namespace
}  // namespace engine
