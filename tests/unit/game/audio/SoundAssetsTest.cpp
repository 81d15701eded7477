/*
 * Checks the packaged sound files themselves, without playing them. PackagedClips takes the clip
 * names from a SoundManager and adds length limits, ReadWav parses the matching file into a
 * WavClip, and the test compares format, length and loudness. A clip that the manager names but
 * the folder lacks therefore fails here. A second test limits the size of the whole folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"

namespace {

const std::filesystem::path kSoundFolder = std::filesystem::path(REELHOUSE_ASSETS_DIR) / "sound";

// The packaged format: mono, 22050 Hz, 16-bit PCM.
struct WavClip {
    // The zeros remain when a file has no usable "fmt " chunk, and the format checks then fail.
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;

    // Correct for one channel, as samples are not divided by channels: 44100 samples at 22050 Hz
    // give 2 seconds. A zero rate gives 0 instead of a division by zero.
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
    // Root mean square on a 0..1 scale.
    double Rms() const {
        if (samples.empty()) {
            return 0.0;
        }
        double sum = 0;
        for (auto s : samples) {
            // Maps -32768 to -1 and 32767 to just under 1.
            double unit = s / 32768.0;
            sum += unit * unit;
        }
        return std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

// Reads a little-endian number of up to four bytes, starting from the highest: 0x22 0x56 gives
// 0x56, then 0x5622, which is 22050. The caller must have checked that the bytes exist.
std::uint32_t ReadLe(const std::vector<char>& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        // Plain char may be signed; without the cast, a byte such as 0xFF would widen to all ones
        // and overwrite the higher bytes.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Reads the "fmt " and "data" chunks of a RIFF/WAVE file; nullopt when it is not one.
std::optional<WavClip> ReadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The size test comes first so that memcmp stays inside the buffer. A missing file gives no
    // bytes and ends here too.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    WavClip clip;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id(bytes.data() + at, 4);
        std::size_t size = ReadLe(bytes, at + 4, 4);
        std::size_t body = at + 8;
        // A chunk that claims more bytes than are left makes the whole file invalid.
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        // The last field read ends at byte 16 of the chunk.
        if (id == "fmt " && size >= 16) {
            clip.format = static_cast<std::uint16_t>(ReadLe(bytes, body, 2));
            clip.channels = static_cast<std::uint16_t>(ReadLe(bytes, body + 2, 2));
            clip.rate = ReadLe(bytes, body + 4, 4);
            clip.bits = static_cast<std::uint16_t>(ReadLe(bytes, body + 14, 2));
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                clip.samples.push_back(static_cast<std::int16_t>(ReadLe(bytes, body + i, 2)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    if (!haveData) {
        return std::nullopt;
    }
    return clip;
}

struct Expectation {
    std::string clip;
    double minSeconds;
    double maxSeconds;
};

// Every clip the manager plays: the 23 effects, the reel ticks and the two music loops.
std::vector<Expectation> PackagedClips() {
    // Used just for its clip names; it is not attached to a scene.
    game::SoundManager manager;
    std::vector<Expectation> clips;
    for (const auto& clip : manager.sfx_clip) {
        clips.push_back({clip, 0.02, 4.0});
    }
    for (const auto& clip : manager.sfx_slots) {
        clips.push_back({clip, 0.02, 0.2});
    }
    clips.push_back({manager.Music.audioInSlot, 8.0, 20.0});
    clips.push_back({manager.Music.audioInLotto, 8.0, 20.0});
    return clips;
}

TEST(SoundAssetsTest, EveryClipIsPackagedInTheGameFormatAndIsNotSilent) {
    auto clips = PackagedClips();
    // Guards against an empty or shortened list, with which the loop would pass without checking
    // every clip.
    ASSERT_EQ(clips.size(), static_cast<std::size_t>(game::sfx_audio_count) + 4 + 2);
    for (const auto& expected : clips) {
        SCOPED_TRACE(expected.clip);
        auto clip = ReadWav(kSoundFolder / (expected.clip + ".wav"));
        ASSERT_TRUE(clip.has_value());
        EXPECT_EQ(clip->format, 1);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->rate, 22050u);
        EXPECT_EQ(clip->bits, 16);
        EXPECT_GE(clip->Seconds(), expected.minSeconds);
        EXPECT_LE(clip->Seconds(), expected.maxSeconds);
        // On the 16-bit scale this is a level of about 655.
        EXPECT_GT(clip->Rms(), 0.02);
    }
}

TEST(SoundAssetsTest, TheSoundFolderStaysSmall) {
    std::uintmax_t total = 0;
    // Adds up every entry directly in the folder, not just the clips the manager names.
    for (const auto& entry : std::filesystem::directory_iterator(kSoundFolder)) {
        total += entry.file_size();
    }
    EXPECT_LT(total, 3u * 1024u * 1024u);
}

}  // namespace
