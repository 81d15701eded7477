/*
 * Runs SoundManager in a simulated engine and checks what reaches a recording audio backend. The
 * sound flag and the panel queries decide what the manager does; effects and music state then
 * arrive in RecordingAudio, where the tests read them. Backend, preferences, panel queries, volume
 * hook and device library are shared by the process, so the fixture sets or clears them around a
 * test. Music calls need a manager whose first frame has run, because its music source is made
 * there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/core/KLUtils.h"
#include "platform/DeviceLibrary.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"
#include "unit/game/audio/RecordingAudio.h"

namespace {

using audiotest::RecordingAudio;
using game::GameData;
using game::KLUtils;
using game::sfx_audio;
using game::SoundManager;

// A device library that keeps the actions it is sent.
class RecordingLibrary final : public platform::DeviceLibrary {
public:
    // Comparable by value, so a test can check a whole list of calls at once.
    struct Call {
        int action;
        std::string param;
        friend bool operator==(const Call&, const Call&) = default;
    };
    void CallActionVoid(int action, const std::string& param) override { calls.push_back({action, param}); }
    // The middle number is not recorded, so tests cannot check it through this fake.
    void CallActionVoidCallback(int action, int, const std::string& param) override {
        calls.push_back({action, param});
    }
    std::string CallActionRetstr(int action, const std::string& param) override {
        calls.push_back({action, param});
        return "";
    }
    void SetInboundSink(InboundSink) override {}

    std::vector<Call> calls;
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the flags the tests set out of any stored preferences. The shared object outlives
        // a test, so it is also emptied.
        engine::Prefs::Shared().OpenInMemory();
        engine::Prefs::Shared().DeleteAll();
        // Installed before a manager starts, since starting already sends music to the backend.
        engine::Audio::Install(audio_);
        SoundManager::Panels() = {};
        // The queries read the fixture's flags when they are called, so a test can open or close a
        // panel while the manager runs.
        SoundManager::Panels().isSlotsPanelOpen = [this] { return slotsOpen_; };
        SoundManager::Panels().isLottoPanelOpen = [this] { return lottoOpen_; };
    }
    void TearDown() override {
        // The queries hold a pointer to this fixture and must not outlive it.
        SoundManager::Panels() = {};
        KLUtils::SetMasterVolumeHook(nullptr);
        KLUtils::SetDeviceLibrary(nullptr);
        engine::Audio::Install(nullptr);
    }

    // Adds the manager and runs the frame in which it starts (Setup).
    SoundManager& StartManager() {
        auto& manager = engine_.SceneRoot().CreateChild("SoundManager").AddComponent<SoundManager>();
        engine_.RunFrames(1);
        return manager;
    }

    // Drops the volumes, for tests that care about the clips and their order.
    std::vector<std::string> EffectClips() const {
        std::vector<std::string> clips;
        for (const auto& effect : audio_->effects) {
            clips.push_back(effect.clip);
        }
        return clips;
    }

    testsupport::LogCapture log_;
    std::shared_ptr<RecordingAudio> audio_ = std::make_shared<RecordingAudio>();
    // Declared after the log and the backend, so it is destroyed before them and they are still
    // there while its components go.
    engine::Engine engine_{testsupport::SimulatedOptions()};
    bool slotsOpen_ = false;
    bool lottoOpen_ = false;
};

TEST_F(SoundManagerTest, StartRunsTheSlotMusicMutedWithTheRecordSettings) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        GameData::SetSound(soundOn);
        // Removes the start recorded in the previous pass, so that the list below shows this
        // manager's start alone.
        audio_->musicStarts.clear();
        auto& manager = StartManager();

        EXPECT_EQ(SoundManager::Instance(), &manager);
        EXPECT_EQ(audio_->musicClip, "music_slots");
        EXPECT_TRUE(audio_->musicPlaying);
        // Holds for both values of the flag: the music starts muted even with sound on, and
        // MusicSwitch is what makes it audible.
        EXPECT_TRUE(audio_->musicMuted);
        EXPECT_TRUE(audio_->musicLoop);
        EXPECT_FLOAT_EQ(audio_->musicVolume, manager.Music.volume);
        EXPECT_FLOAT_EQ(audio_->musicPitch, manager.Music.pitch);
        EXPECT_EQ(audio_->musicStarts, std::vector<std::string>{"music_slots"});
        // The old manager is destroyed and a frame run before the next pass adds another, because
        // Instance must then name the new one.
        manager.Owner().Destroy();
        engine_.RunFrames(1);
    }
}

TEST_F(SoundManagerTest, WithTheSoundFlagOffNothingPlaysAndTheMusicStaysMuted) {
    GameData::SetSound(false);
    // With a panel open, the sound flag is the one thing left that can keep the music muted.
    slotsOpen_ = true;
    auto& manager = StartManager();

    manager.PlaySfx(sfx_audio::spine_start);
    manager.PlaybtnSfx();
    manager.PlaySlotsSfx();
    manager.PlaySingle("btn_click", 1.0f);
    manager.MusicSwitch(true);

    EXPECT_TRUE(audio_->effects.empty());
    EXPECT_TRUE(audio_->musicMuted);
    EXPECT_FALSE(audio_->MusicAudible());
    // A reel tick that is not played does not move the cycle on, so the next audible one is still
    // the first clip.
    EXPECT_EQ(manager.slots_index, 0);
}

// The flag is read when MusicSwitch runs, not watched. Setting it to true leaves the music muted,
// the next MusicSwitch(true) makes it audible, and MusicSwitch(false) mutes it again although the
// flag is still on.
TEST_F(SoundManagerTest, TurningTheSoundFlagOnUnmutesOnlyAtTheNextMusicSwitch) {
    GameData::SetSound(false);
    slotsOpen_ = true;
    auto& manager = StartManager();
    manager.MusicSwitch(true);

    GameData::SetSound(true);
    EXPECT_TRUE(audio_->musicMuted);

    manager.MusicSwitch(true);
    EXPECT_FALSE(audio_->musicMuted);
    EXPECT_TRUE(audio_->MusicAudible());

    manager.MusicSwitch(false);
    EXPECT_TRUE(audio_->musicMuted);
}

TEST_F(SoundManagerTest, MusicSwitchPicksTheClipOfTheOpenPanelAndRestartsIt) {
    struct Case {
        const char* name;
        bool slotsOpen;
        bool lottoOpen;
        std::vector<std::string> newStarts;
    };
    // Slots win when both panels are open. With neither open the music is unmuted but not started
    // again, hence the empty list.
    const std::vector<Case> cases = {
        {"slots panel", true, false, {"music_slots"}},
        {"lotto panel", false, true, {"music_lotto"}},
        {"both: slots first", true, true, {"music_slots"}},
        {"neither: unmuted, clip kept", false, false, {}},
    };
    // The sound flag is not set here: with the preferences emptied it counts as on, which the
    // unmuting below depends on.
    auto& manager = StartManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        slotsOpen_ = c.slotsOpen;
        lottoOpen_ = c.lottoOpen;
        // Starting the manager recorded a start of its own, which must not be mistaken for one
        // made by the switch.
        audio_->musicStarts.clear();

        manager.MusicSwitch(true);

        EXPECT_FALSE(audio_->musicMuted);
        // In the slots case the same clip was already playing, so an entry here means that it was
        // started again from the beginning.
        EXPECT_EQ(audio_->musicStarts, c.newStarts);
        // Mutes again, so that the next case really has something to unmute.
        manager.MusicSwitch(false);
    }
}

TEST_F(SoundManagerTest, PanelQueriesNotYetFilledAnswerClosed) {
    // Takes away the queries that SetUp filled in. The result must match the case with both panels
    // closed: unmuted, with no new start.
    SoundManager::Panels() = {};
    auto& manager = StartManager();
    audio_->musicStarts.clear();

    manager.MusicSwitch(true);

    EXPECT_FALSE(audio_->musicMuted);
    EXPECT_TRUE(audio_->musicStarts.empty());
}

TEST_F(SoundManagerTest, ReelTicksCycleThroughTheirClips) {
    auto& manager = StartManager();
    for (int i = 0; i < 6; ++i) {
        manager.PlaySlotsSfx();
    }
    EXPECT_EQ(EffectClips(), (std::vector<std::string>{"reel_tick_1", "reel_tick_2", "reel_tick_3",
                                                       "reel_tick_4", "reel_tick_1", "reel_tick_2"}));
    // The index names the next clip, counted from 0: after six ticks over four clips it is 6 mod
    // 4, so reel_tick_3 would follow.
    EXPECT_EQ(manager.slots_index, 2);
}

TEST_F(SoundManagerTest, EffectsPlayTheirOwnClipAtFullVolumeAndOverlap) {
    auto& manager = StartManager();
    manager.PlaySfx(sfx_audio::dice_move);
    manager.PlaySfx(sfx_audio::dice_move);
    manager.PlaybtnSfx();
    manager.PlaySingle("spine_reward", 0.5f);
    // An empty name is skipped without an effect, which is why four entries are expected from five
    // calls.
    manager.PlaySingle("", 1.0f);

    EXPECT_EQ(audio_->effects,
              (std::vector<RecordingAudio::Effect>{
                  {"dice_move", 1.0f}, {"dice_move", 1.0f}, {"btn_click", 1.0f}, {"spine_reward", 0.5f}}));
}

// The enum value serves as the position in the clip list, so the two must stay in the same order.
// Checking the first, one inner and the last entry catches a shift between them.
TEST_F(SoundManagerTest, EveryEffectHasAClipUnderItsOwnName) {
    auto& manager = StartManager();
    ASSERT_EQ(manager.sfx_clip.size(), static_cast<std::size_t>(game::sfx_audio_count));
    for (int index = 0; index < game::sfx_audio_count; ++index) {
        manager.PlaySfx(static_cast<sfx_audio>(index));
    }
    ASSERT_EQ(audio_->effects.size(), static_cast<std::size_t>(game::sfx_audio_count));
    EXPECT_EQ(audio_->effects.front().clip, "btn_click");
    EXPECT_EQ(audio_->effects[static_cast<std::size_t>(sfx_audio::blitz_settlment)].clip, "blitz_settlment");
    EXPECT_EQ(audio_->effects.back().clip, "slots_last_reel");
}

TEST_F(SoundManagerTest, CheckOutBgmChoosesByScene) {
    struct Case {
        const char* scene;
        bool isHome;
        const char* clip;
        float volume;
    };
    // The lotto clip needs both the Main_slots scene and isHome false; the other two cases give
    // the slots clip. The volume changes with the clip, 0.3 against 0.8.
    const std::vector<Case> cases = {
        {"Main_slots", false, "music_lotto", 0.3f},
        {"Main_slots", true, "music_slots", 0.8f},
        {"HomeScene", false, "music_slots", 0.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.isHome ? " home" : ""));
        // Loaded before the manager is added, so that the manager starts inside the scene whose
        // name decides the clip.
        engine_.LoadScene(c.scene);
        auto& manager = StartManager();
        // Leaves the start made by CheckOutBgm as the only one in the list.
        audio_->musicStarts.clear();

        manager.CheckOutBgm(c.isHome);

        EXPECT_EQ(audio_->musicStarts, std::vector<std::string>{c.clip});
        EXPECT_FLOAT_EQ(audio_->musicVolume, c.volume);
        EXPECT_TRUE(audio_->musicPlaying);
    }
}

TEST_F(SoundManagerTest, CheckOutBgmAtHomeAfterTheLottoRestoresTheMusicVolume) {
    auto& manager = StartManager();
    manager.CheckOutBgm(false);
    manager.CheckOutBgm(true);
    EXPECT_FLOAT_EQ(audio_->musicVolume, manager.Music.volume);
    EXPECT_EQ(audio_->musicClip, "music_slots");
}

TEST_F(SoundManagerTest, VibratesOnlyWithTheVibrationFlagOn) {
    auto library = std::make_shared<RecordingLibrary>();
    KLUtils::SetDeviceLibrary(library);
    auto& manager = StartManager();

    GameData::SetVibration(false);
    manager.playVibrate(120);
    // With the flag off the request stops in the game and does not reach the device library at
    // all.
    EXPECT_TRUE(library->calls.empty());

    GameData::SetVibration(true);
    manager.playVibrate(120);
    // One call arrives, with the number 120 turned into the text "120".
    EXPECT_EQ(library->calls,
              (std::vector<RecordingLibrary::Call>{{KLUtils::ACTION_VOID_CALLBACK_VIBRATE, "120"}}));
}

TEST_F(SoundManagerTest, TheBridgeMasterVolumeReachesTheBackend) {
    // Muted before the hook exists, so the 0 below shows that installing the hook also passes on
    // the volume already in force. The backend itself starts at 1.
    KLUtils::SetMute(true);
    SoundManager::InstallVolumeHook();
    EXPECT_FLOAT_EQ(audio_->masterVolume, 0.0f);

    // From here on the hook is in place, and a change of mute reaches the backend directly.
    KLUtils::SetMute(false);
    EXPECT_FLOAT_EQ(audio_->masterVolume, 1.0f);

    // A rewarded video starts, then closes.
    KLUtils::HandleActionCallback(0, "", KLUtils::ACTION_VOID_CALLBACK_VIDEO_START);
    EXPECT_FLOAT_EQ(audio_->masterVolume, 0.0f);
    KLUtils::HandleActionCallback(0, "", KLUtils::ACTION_VOID_CALLBACK_VIDEO_CLOSE);
    EXPECT_FLOAT_EQ(audio_->masterVolume, 1.0f);
}

TEST_F(SoundManagerTest, MusicCallsBeforeSetupAreLoggedAndIgnored) {
    // No frame is run after this, so Setup has not happened and there is no music source yet.
    // StartManager would hide this state.
    auto& manager = engine_.SceneRoot().CreateChild("SoundManager").AddComponent<SoundManager>();
    manager.MusicSwitch(true);
    manager.CheckOutBgm(true);
    manager.PlayMusic();
    // None of the three calls may start music, and none is kept for later within this test.
    EXPECT_TRUE(audio_->musicStarts.empty());
    EXPECT_TRUE(log_.Contains("MusicSwitch before the music source was made"));
}

}  // namespace
