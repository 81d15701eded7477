// What the slot screens make heard: the third reel ticks once per symbol it
// travels, every reel stop hits, the anticipation switches the slot music on
// and the last lap mutes it again, the wheel sounds its start and its stop,
// and the big-win panel its big and epic wins.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "WheelFixture.h"
#include "engine/Audio.h"
#include "engine/Time.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameData.h"
#include "game/slots/SlotsAsset.h"
#include "support/CaseNames.h"
#include "unit/game/audio/RecordingAudio.h"

namespace {

using audiotest::RecordingAudio;
using game::SlotsItemMoveState;
using slotstest::Reward;

// The sound manager of the scene playing into a recording backend, with the sound on.
class RecordedSound {
public:
    // The recording backend and the sound setting are in place before the manager is added, so
    // whatever it plays from its creation on is captured.
    explicit RecordedSound(engine::GameObject& managers) {
        engine::Audio::Install(audio);
        game::GameData::SetSound(true);
        manager = &managers.AddComponent<game::SoundManager>();
    }
    // The backend is global, so it is taken out again before the next test. Copying is deleted
    // because the end of one copy would uninstall the backend while the other still relied on it.
    ~RecordedSound() { engine::Audio::Install(nullptr); }
    RecordedSound(const RecordedSound&) = delete;
    RecordedSound& operator=(const RecordedSound&) = delete;

    int Count(const std::string& clip) const {
        int count = 0;
        for (const auto& effect : audio->effects) {
            count += effect.clip == clip ? 1 : 0;
        }
        return count;
    }
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: all clips whose names begin that way are counted together.
    int ReelTicks() const {
        int count = 0;
        for (const auto& effect : audio->effects) {
            count += effect.clip.rfind("reel_tick_", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    // Shared with the engine, so the recorded effects stay readable here. The initializer runs
    // before the constructor body, which installs it.
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    game::SoundManager* manager = nullptr;
};

// ---- the machine ----

class MachineSounds : public slotstest::SlotsFixture {
protected:
    void SetUp() override {
        SlotsFixture::SetUp();
        // Needs the managers object that the base SetUp prepares.
        sound_ = std::make_unique<RecordedSound>(*managers_);
        Engine().RunFrames(1);  // the sound manager starts: the music runs muted
    }
    void TearDown() override {
        // Uninstalls the recording before the base class takes down its own setup.
        sound_.reset();
        SlotsFixture::TearDown();
    }

    // Runs one spin to its payout, noting whether the slot music was heard on the way.
    bool SpinHearingTheMusic() {
        bool heard = false;
        slots_->StartSlots(true);
        // At most 1800 frames of a sixtieth of a second, or 30 simulated seconds, so a spin that
        // never ends fails the test instead of hanging it.
        for (int frame = 0; frame < 60 * 30 && slots_->IsSlotsAct(); ++frame) {
            Engine().Frame(1.0 / 60.0);
            // Once true it stays true, because the music may be muted again long before the spin
            // ends.
            heard = heard || sound_->audio->MusicAudible();
        }
        EXPECT_FALSE(slots_->IsSlotsAct()) << "the spin ended";
        return heard;
    }

    std::unique_ptr<RecordedSound> sound_;
};

// Steps the reel by hand and works out the expected ticks from the distance its strip covers,
// independently of the code that plays them.
TEST_F(MachineSounds, TheThirdReelTicksOncePerSymbolItTravels) {
    Login(6, {});
    OpenOn(3);
    auto& reel = Reel(2);
    reel.SetToIndex(1);
    reel.StartScroll(6, 2, false, false);
    // The interval is negated to get a positive symbol height, matching the distances below, which
    // are positive as the strip position falls.
    const float symbol = static_cast<float>(-reel.mInterval);
    float travelled = 0;
    while (reel.mMove) {
        // Read before the step, which may itself change the state; only steps that begin in the
        // moving state add distance.
        bool moving = reel.state == SlotsItemMoveState::Moving;
        float before = reel.StripPosition();
        reel.Step(static_cast<float>(engine::Time::kFixedStep));
        float after = reel.StripPosition();
        // A position that rises means the lap wrapped. With a lap end at -900 and a start of -890,
        // the step adds the 10 left to the lap end rather than a large negative jump.
        if (moving) {
            // A lap that ended in this step jumped back to the top of the strip.
            travelled += after > before ? before - reel.mLapEndPosition : before - after;
        }
    }
    // Guards against an empty success: a reel that hardly moved would match a count of zero ticks.
    ASSERT_GT(travelled, 10 * symbol);
    // A part of a symbol makes no tick: 1234 travelled with symbols of 100 gives 12.
    EXPECT_EQ(sound_->ReelTicks(), static_cast<int>(std::floor(travelled / symbol)));
}

TEST_F(MachineSounds, OnlyTheThirdReelTicks) {
    Login(6, {});
    OpenOn(3);
    for (int id : {0, 1}) {
        auto& reel = Reel(id);
        reel.StartScroll(4, id, false, false);
        while (reel.mMove) {
            reel.Step(static_cast<float>(engine::Time::kFixedStep));
        }
    }
    EXPECT_EQ(sound_->ReelTicks(), 0);
    // Also proves that both reels really ran to their stop, so the missing ticks are not due to a
    // spin that never happened.
    EXPECT_EQ(sound_->Count("slots_hit"), 2) << "each stopped reel hits";
}

TEST_F(MachineSounds, EveryReelHitsWhenItStopsAndAPlainSpinKeepsTheMusicMuted) {
    Login(6, {Reward(4, 100)});
    OpenOn(3);
    EXPECT_FALSE(SpinHearingTheMusic());
    // One hit for each of the three reels, none repeated.
    EXPECT_EQ(sound_->Count("slots_hit"), 3);
    EXPECT_GT(sound_->ReelTicks(), 0);
}

TEST_F(MachineSounds, TheAnticipationPlaysTheSlotMusicUntilTheLastLap) {
    Login(6, {Reward(9, 0.5f, game::RewardKind::money)});
    OpenOn(3);
    // The music has to be caught during the spin, as the next check finds it muted once the spin
    // is over.
    EXPECT_TRUE(SpinHearingTheMusic());
    EXPECT_FALSE(sound_->audio->MusicAudible()) << "muted again before the reel stops";
    // Asserted first because taking the last element of an empty list is undefined.
    ASSERT_FALSE(sound_->audio->musicStarts.empty());
    EXPECT_EQ(sound_->audio->musicStarts.back(), sound_->manager->Music.audioInSlot);
    EXPECT_EQ(sound_->Count("slots_hit"), 3);
}

TEST_F(MachineSounds, WithTheSoundOffTheMachineIsSilent) {
    // Undoes what the recording switched on in SetUp. The reward is the one that brings the
    // anticipation music above, so the silence comes from the setting and not from a plain spin.
    game::GameData::SetSound(false);
    Login(6, {Reward(9, 0.5f, game::RewardKind::money)});
    OpenOn(3);
    EXPECT_FALSE(SpinHearingTheMusic());
    EXPECT_TRUE(sound_->audio->effects.empty());
}

// ---- the wheel and the big win ----

class WheelSounds : public wheeltest::WheelFixture {
protected:
    void SetUp() override {
        WheelFixture::SetUp();
        sound_ = std::make_unique<RecordedSound>(*managers_);
        // Lets the newly added sound manager start before a test plays anything.
        Engine().RunFrames(1);
    }
    void TearDown() override {
        sound_.reset();
        WheelFixture::TearDown();
    }

    std::unique_ptr<RecordedSound> sound_;
};

TEST_F(WheelSounds, TheWheelSoundsItsStartAndItsStopOnceEach) {
    Login({Reward(1, 250, game::RewardKind::chips)}, 0);
    wheel_->OpenUI();
    wheel_->WatchADToStartSpin();
    // Checked without running a frame, so the start sound must be played by the call itself.
    EXPECT_EQ(sound_->Count("spine_start"), 1);
    EXPECT_EQ(sound_->Count("spine_reward"), 0) << "not while it turns";
    ASSERT_TRUE(RunUntil([this] { return wheel_->panel_puzzle->ActiveSelf(); }));
    // Counted again at the end to catch a start sound repeated while the wheel turned.
    EXPECT_EQ(sound_->Count("spine_start"), 1);
    EXPECT_EQ(sound_->Count("spine_reward"), 1);
}

struct WinSoundCase {
    std::string name;
    game::CurrencyType currency;
    float limits;  // the win in units of its currency's limit
    int bigWinSounds;
    int epicWinSounds;
};

void PrintTo(const WinSoundCase& c, std::ostream* out) { *out << c.name; }

class BigWinSound : public WheelSounds, public ::testing::WithParamInterface<WinSoundCase> {};

TEST_P(BigWinSound, SoundsWithItsDisplay) {
    const auto& c = GetParam();
    Login({}, 1);
    const auto& limits = config_->Table<game::SlotsAsset>();
    const float limit = c.currency == game::CurrencyType::money ? limits.EpicWin_limit : limits.BigWin_limit;
    // The decision is ignored and no time is run: the sound is due as the display opens, not when
    // the offer is settled.
    bigWin_->OpenUI(c.limits * limit, c.currency, [](bool, const auto&, const auto&) {}, -1);
    EXPECT_EQ(sound_->Count("slots_reward_bigwin"), c.bigWinSounds);
    EXPECT_EQ(sound_->Count("slots_reward_epicwin"), c.epicWinSounds);
}

// Each win that shows expects exactly one of the two sounds and zero of the other, so playing both
// would fail as well.
INSTANTIATE_TEST_SUITE_P(
    Wins, BigWinSound,
    ::testing::Values(WinSoundCase{"big chips win", game::CurrencyType::chips, 1.0f, 1, 0},
                      WinSoundCase{"epic money win", game::CurrencyType::money, 2.0f, 0, 1},
                      WinSoundCase{"small chips win", game::CurrencyType::chips, 0.5f, 0, 0},
                      WinSoundCase{"small money win", game::CurrencyType::money, 0.5f, 0, 0}),
    testsupport::NameField{});

}  // namespace
