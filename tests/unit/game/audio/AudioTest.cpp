/*
 * Tests the audio layer beneath the game's sound manager: which backend Open chooses, how a music
 * source passes its state on, and how the mixer backend treats clips and music. The current
 * backend is shared by the whole process, so the fixture closes it after a test. Tests that open a
 * device first choose the SDL driver through environment variables. Log lines are counted where a
 * message must appear once however often its cause recurs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/MusicSource.h"
#include "engine/NullAudio.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "unit/game/audio/RecordingAudio.h"

namespace {

using audiotest::RecordingAudio;

class AudioTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Audio::Close(); }

    // Counts matching lines, not matches, so a text that occurs twice in one line adds one.
    int LinesContaining(const std::string& text) const {
        auto lines = log_.Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    testsupport::LogCapture log_;
};

TEST_F(AudioTest, WithoutADeviceEveryCallGoesToANullAudioThatSaysSoOnce) {
    struct Case {
        const char* driver;
        const char* reason;
    };
    // The first driver exists in SDL but makes no sound, the second does not exist. Both must end
    // in a NullAudio, with different reasons.
    const std::vector<Case> cases = {
        {"dummy", "dummy audio driver"},
        {"no_such_driver", "audio could not start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        // Set before Open because SDL picks its driver from this variable when audio starts.
        testsupport::ScopedEnv driver("SDL_AUDIODRIVER", std::string(c.driver));
        auto backend = engine::Audio::Open();

        ASSERT_TRUE(backend->IsNull());
        EXPECT_EQ(engine::Audio::Current(), backend);
        auto* null = dynamic_cast<engine::NullAudio*>(backend.get());
        ASSERT_NE(null, nullptr);
        EXPECT_NE(null->Reason().find(c.reason), std::string::npos) << null->Reason();

        backend->PlayEffect("btn_click", 1.0f);
        backend->SetMusicClip("music_slots");
        backend->PlayMusic();
        backend->PlayEffect("btn_click", 1.0f);
        EXPECT_FALSE(backend->IsMusicPlaying());
        EXPECT_FALSE(backend->HasClip("btn_click"));
        // Several calls were made but the reason was logged once. The log also holds lines from
        // the earlier case; they are not counted because the reasons differ.
        EXPECT_EQ(LinesContaining(null->Reason()), 1);
        engine::Audio::Close();
    }
}

TEST_F(AudioTest, BeforeOpenAndAfterCloseTheBackendIsNull) {
    // Current is dereferenced with nothing opened, so it must hand out a backend object and not a
    // null pointer.
    EXPECT_TRUE(engine::Audio::Current()->IsNull());
    engine::Audio::Install(std::make_shared<RecordingAudio>());
    EXPECT_FALSE(engine::Audio::Current()->IsNull());
    engine::Audio::Close();
    EXPECT_TRUE(engine::Audio::Current()->IsNull());
}

TEST_F(AudioTest, NullAudioKeepsTheMasterVolumeClamped) {
    engine::NullAudio audio;
    audio.SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
    audio.SetMasterVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 0.0f);
}

// The source is set up while no real backend is installed, so it has to remember its state and
// pass it on by the time Play returns. The values differ from the defaults in RecordingAudio, so a
// setting left out would be noticed.
TEST_F(AudioTest, AMusicSourceBringsABackendInstalledLaterUpToDate) {
    engine::MusicSource source;
    source.SetClip("music_lotto");
    source.SetLoop(true);
    source.SetVolume(0.4f);
    source.SetPitch(1.25f);
    source.SetMute(true);

    auto audio = std::make_shared<RecordingAudio>();
    engine::Audio::Install(audio);
    source.Play();

    EXPECT_EQ(audio->musicClip, "music_lotto");
    EXPECT_TRUE(audio->musicLoop);
    EXPECT_FLOAT_EQ(audio->musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(audio->musicPitch, 1.25f);
    EXPECT_TRUE(audio->musicMuted);
    EXPECT_EQ(audio->musicStarts, std::vector<std::string>{"music_lotto"});
    // Mute does not count as stopped: the source is muted here and still playing.
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioTest, ClipNamesArePlainWords) {
    struct Case {
        std::string name;
        bool valid;
    };
    // Letters, digits, underscore and hyphen pass. Dots, slashes, spaces, the empty name and a
    // name of 65 characters are refused.
    const std::vector<Case> cases = {
        {"btn_click", true}, {"reel_tick_1", true},  {"dice-move", true},
        {"", false},         {"../settings", false}, {"a/b", false},
        {"clip.wav", false}, {"with space", false},  {std::string(65, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::IsValidClipName(c.name), c.valid) << c.name;
    }
}

TEST_F(AudioTest, VolumesAreClampedToTheUnitRange) {
    EXPECT_FLOAT_EQ(engine::ClampUnit(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(engine::ClampUnit(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::ClampUnit(-0.5f), 0.0f);
    // NaN compares false with everything, so a clamp built from comparisons alone can let it
    // through; it has to become 0.
    EXPECT_FLOAT_EQ(engine::ClampUnit(std::nanf("")), 0.0f);
}

// The SDL_mixer backend on SDL's file-writing driver: a real mixer without a sound card.
TEST_F(AudioTest, TheMixerBackendLoadsCachesAndPlaysPackagedClips) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
    // Sends the driver's output into the temporary folder; otherwise SDL would write its default
    // file into the working directory.
    testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", (dir.Path() / "out.raw").string());
    engine::AudioOptions options;
    // Fewer channels than the ten effects played below, so the channels must run out.
    options.effectChannels = 4;
    auto backend = engine::Audio::Open(options);
    // SDL can be built without the disk driver, in which case there is nothing to test.
    if (backend->IsNull()) {
        GTEST_SKIP() << "SDL has no disk audio driver here";
    }

    EXPECT_TRUE(backend->HasClip("btn_click"));
    EXPECT_FALSE(backend->HasClip("no_such_clip"));
    // Asked again on purpose: the second miss must not log another line.
    EXPECT_FALSE(backend->HasClip("no_such_clip"));
    EXPECT_EQ(LinesContaining("no clip \"no_such_clip\""), 1);
    EXPECT_FALSE(backend->HasClip("../assets/sound/btn_click"));

    // More effects than channels: the oldest gives way, nothing fails.
    for (int i = 0; i < 10; ++i) {
        backend->PlayEffect("dice_move", 0.5f);
    }
    backend->PlayEffect("no_such_clip", 1.0f);
    EXPECT_EQ(LinesContaining("cannot play"), 0);

    backend->SetMusicClip("music_slots");
    backend->SetMusicLoop(true);
    backend->SetMusicVolume(0.5f);
    backend->SetMusicMuted(true);
    backend->PlayMusic();
    // Muted music still counts as playing.
    EXPECT_TRUE(backend->IsMusicPlaying());

    backend->SetMusicPitch(1.5f);
    backend->PlayMusic();
    EXPECT_TRUE(backend->IsMusicPlaying());

    backend->SetMusicClip("music_lotto");
    // Choosing another clip stops the music; it takes a PlayMusic to hear the new one.
    EXPECT_FALSE(backend->IsMusicPlaying());
    backend->PlayMusic();
    backend->StopMusic();
    EXPECT_FALSE(backend->IsMusicPlaying());

    backend->SetMasterVolume(0.0f);
    EXPECT_FLOAT_EQ(backend->MasterVolume(), 0.0f);
    // Gives up the test's own reference first, so that it does not keep the backend alive past
    // Close.
    backend.reset();
    engine::Audio::Close();
}

TEST_F(AudioTest, ASecondOpenReleasesTheFirstDevice) {
    testsupport::TempDir dir;
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", std::string("disk"));
    testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", (dir.Path() / "out.raw").string());
    if (engine::Audio::Open()->IsNull()) {
        GTEST_SKIP() << "SDL has no disk audio driver here";
    }
    // The first backend is still the current one at this point, since nothing closed it, so Open
    // must cope with a device already in use.
    EXPECT_FALSE(engine::Audio::Open()->IsNull());
    engine::Audio::Close();
}

}  // namespace
