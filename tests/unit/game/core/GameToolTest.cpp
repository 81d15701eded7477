/*
 * Checks the GameTool helpers: delayed actions, digests and base64, random and shortened text,
 * small maths, and queries on the screen and the device. The delay tests step a simulated engine
 * frame by frame and pause it to tell real time from game time. The screen and device tests write
 * to process-wide objects, so their fixtures save a copy first and put it back at the end. The
 * remaining tests call plain functions that need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/core/GameTool.h"
#include "game/core/Interactable.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

namespace GameTool = game::GameTool;

class GameToolDelays : public ::testing::Test {
protected:
    // Steps whole frames of 1/60 s, so 0.9 s is 54 frames. Rounding keeps a product just below a
    // whole number from losing a frame.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(std::lround(seconds * 60)), 1.0 / 60); }

    engine::Engine engine{testsupport::SimulatedOptions()};
};

TEST_F(GameToolDelays, DelayActionRunsOnRealTimeEvenWhileTheGameIsPaused) {
    int real = 0;
    int game = 0;
    // Pausing sets the time scale to 0, which stops game time while real time goes on. That is
    // what separates the two delays started below.
    GameTool::PauseGame();
    EXPECT_EQ(engine.Clock().TimeScale(), 0);
    GameTool::DelayAction([&] { ++real; }, 1.0);
    GameTool::DelayNoUpdateAction([&] { ++game; }, 1.0);
    // Each delay is checked just before and just after its due time: 0.9 s is too early for 1.0 s,
    // 1.1 s is past it.
    RunSeconds(0.9);
    EXPECT_EQ(real, 0);
    RunSeconds(0.2);
    EXPECT_EQ(real, 1);
    RunSeconds(5);
    EXPECT_EQ(game, 0);

    // The game-time delay kept its full second through the pause, so after the restart 0.9 s is
    // still too early.
    GameTool::RestartGame();
    EXPECT_EQ(engine.Clock().TimeScale(), 1);
    RunSeconds(0.9);
    EXPECT_EQ(game, 0);
    RunSeconds(0.2);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(GameToolDelays, DelayToInvokeWaitsGameTime) {
    int ran = 0;
    GameTool::PauseGame();
    // DelayToInvoke only builds the task; nothing counts down until the engine's task runner
    // starts it.
    engine.Tasks().Start(GameTool::DelayToInvoke([&] { ++ran; }, 0.5));
    RunSeconds(3);
    EXPECT_EQ(ran, 0);
    GameTool::RestartGame();
    RunSeconds(0.4);
    EXPECT_EQ(ran, 0);
    RunSeconds(0.2);
    EXPECT_EQ(ran, 1);
}

// Records each SetInteractable call in a vector owned by the test, so the history can still be
// read after the component is destroyed.
class FakeButton : public engine::Component, public game::Interactable {
public:
    explicit FakeButton(std::vector<bool>& changes) : changes_(changes) {}
    void SetInteractable(bool interactable) override { changes_.push_back(interactable); }

private:
    std::vector<bool>& changes_;
};

TEST_F(GameToolDelays, PreventMultipleClicksBlocksForTheDelayInRealTime) {
    std::vector<bool> changes;
    auto& button = engine.SceneRoot().CreateChild("btn").AddComponent<FakeButton>(changes);
    GameTool::PauseGame();
    GameTool::PreventMultipleClicks(button, 1.5);
    // The block takes effect inside the call itself, before any frame runs.
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    RunSeconds(1.4);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    // 1.6 s in total passes the 1.5 s delay although the game is still paused, so the button is
    // released on real time.
    RunSeconds(0.2);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(GameToolDelays, PreventMultipleClicksLeavesADestroyedButtonAlone) {
    std::vector<bool> changes;
    auto& button = engine.SceneRoot().CreateChild("btn").AddComponent<FakeButton>(changes);
    GameTool::PreventMultipleClicks(button, 1.5);
    // Destroyed while the release is still pending. The run below goes past 1.5 s, and a second
    // entry in changes would mean the dead button had been touched.
    button.Owner().Destroy();
    RunSeconds(2);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

TEST(GameToolDelaysWithoutEngine, AreDroppedWithALogLine) {
    testsupport::LogCapture log;
    int ran = 0;
    // Without an engine there is nothing to schedule on, so even a zero delay returns id 0 and
    // leaves a log line.
    EXPECT_EQ(GameTool::DelayAction([&] { ++ran; }, 0), 0u);
    EXPECT_TRUE(log.Contains("no engine"));
}

// EncryptString gives the 32 hex digits of MD5 and SHA1_Encrypt the 40 of SHA-1. The Chinese text
// pins the input as UTF-8, since another encoding would give other digests.
TEST(GameToolHashing, DigestsAreLowerCaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(GameTool::EncryptString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GameTool::EncryptString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(GameTool::EncryptString("进入后台"), "81960a3b30cd37aa46225619d2131f21");
    EXPECT_EQ(GameTool::SHA1_Encrypt("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(GameTool::SHA1_Encrypt("进入后台"), "86287ed50b58d24c699037b89bb36bc9a642928a");
}

TEST(GameToolHashing, Base64IsAppliedTwiceAndUndoneTwice) {
    // Encoding "hello" once gives aGVsbG8=, and encoding that text again gives the value expected
    // here.
    EXPECT_EQ(GameTool::Base64Encode("hello"), "YUdWc2JHOD0=");
    EXPECT_EQ(GameTool::Base64Encode("进入"), "NkwrYjVZV2w=");
    for (std::string text : {"", "hello", "进入后台", "a\nb\0c"}) {
        EXPECT_EQ(GameTool::Base64Decode(GameTool::Base64Encode(text)), text);
    }
}

TEST(GameToolHashing, Base64DecodeOfOtherTextGivesNothing) {
    testsupport::LogCapture log;
    // The space and the exclamation mark are outside the base64 alphabet, so the first of the two
    // passes already fails.
    EXPECT_EQ(GameTool::Base64Decode("not base64!"), std::nullopt);
    EXPECT_EQ(GameTool::Base64Decode("aGVsbG8="), std::nullopt);  // only once encoded: "hello" is not base64
    EXPECT_TRUE(log.Contains("Base64Decode"));
}

TEST(GameToolRandom, RandomStringsUseDigitsAndLowerCaseLettersWithinTheLengths) {
    std::set<std::size_t> lengths;
    std::set<char> characters;
    // Enough draws that missing a length or a character by chance is practically impossible. Both
    // bounds are inclusive: 6 to 16 gives 11 lengths, and 10 digits plus 26 letters give 36
    // characters.
    for (int i = 0; i < 3000; ++i) {
        std::string text = GameTool::GetRandomString(6, 16);
        lengths.insert(text.size());
        characters.insert(text.begin(), text.end());
    }
    EXPECT_EQ(*lengths.begin(), 6u);
    EXPECT_EQ(*lengths.rbegin(), 16u);
    EXPECT_EQ(lengths.size(), 11u);
    EXPECT_EQ(characters.size(), 36u);
    for (char c : characters) {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')) << c;
    }
    EXPECT_EQ(GameTool::GetRandomString(5, 5).size(), 5u);
}

TEST(GameToolText, FormatStrCountsCharactersNotBytes) {
    struct Case {
        std::string src;
        int length;
        std::string expected;
    };
    // The dots come on top of the length and appear only when something was cut. "Zoë Ångström"
    // has 12 characters but more bytes, so 12 must leave it whole. In the Hindi word a vowel sign
    // counts as a character of its own. A length of zero or less leaves just the dots, while an
    // empty source stays empty.
    const Case cases[] = {
        {"Abcdefghijkl", 10, "Abcdefghij..."},
        {"Abcdefghijkl", 12, "Abcdefghijkl"},
        {"Abcdefghijkl", 20, "Abcdefghijkl"},
        {"Zoë Ångström", 10, "Zoë Ångstr..."},
        {"Zoë Ångström", 12, "Zoë Ångström"},
        {"राहुल", 3, "राह..."},
        {"", 6, ""},
        {"abc", 0, "..."},
        {"abc", -1, "..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameTool::FormatStr(c.src, c.length), c.expected) << c.src << " / " << c.length;
    }
}

TEST(GameToolMath, PolarAndFloatEquality) {
    // Centre (1, 2), a quarter turn in radians and radius 3 give (1 + 0, 2 + 3). The float cosine
    // is not exactly 0, hence the tolerance.
    engine::Vec2 p = GameTool::Polar(1, 2, std::numbers::pi_v<float> / 2, 3);
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 5, 1e-5);
    // These two pairs place the tolerance between about 0.000001 and 0.0001 for values near 1.
    EXPECT_TRUE(GameTool::IsFloatEqual(1.0f, 1.000001f));
    EXPECT_FALSE(GameTool::IsFloatEqual(1.0f, 1.0001f));
}

class GameToolScreen : public ::testing::Test {
protected:
    ~GameToolScreen() override { engine::Screen::Shared() = saved; }
    // Copied before the test body changes anything, while screen below is a reference, so writes
    // through it reach the shared object.
    engine::Screen saved = engine::Screen::Shared();
    engine::Screen& screen = engine::Screen::Shared();
};

TEST_F(GameToolScreen, SizesFollowTheCameraAndThePixelRatio) {
    screen.width = 1080;
    screen.height = 2400;
    // The orthographic size is half the visible height: 2 * 5 = 10 units high, and 10 * 1080 /
    // 2400 = 4.5 wide.
    screen.mainCameraOrthographicSize = 5.0f;
    EXPECT_FLOAT_EQ(GameTool::ScreenHeight(), 10.0f);
    EXPECT_FLOAT_EQ(GameTool::ScreenWidth(), 4.5f);
    EXPECT_FLOAT_EQ(GameTool::GetFitScale(), 0.8f);

    // An empty optional stands for having no main camera, and both sizes then become 0.
    screen.mainCameraOrthographicSize.reset();
    EXPECT_EQ(GameTool::ScreenHeight(), 0.0f);
    EXPECT_EQ(GameTool::ScreenWidth(), 0.0f);

    // With no height there is no ratio to form, so the fit scale falls back to 1. The camera size
    // is still unset here too.
    screen.height = 0;
    EXPECT_EQ(GameTool::GetFitScale(), 1.0f);
    EXPECT_EQ(GameTool::ScreenWidth(), 0.0f);
}

class GameToolDevice : public ::testing::Test {
protected:
    // The facts belong to the shared device, so edits made through the reference below would
    // otherwise leak into later tests.
    ~GameToolDevice() override { engine::Device::Shared().MutableFacts() = saved; }
    engine::DeviceFacts saved = engine::Device::Shared().Facts();
    engine::DeviceFacts& facts = engine::Device::Shared().MutableFacts();
};

TEST_F(GameToolDevice, OldAndroidLevelsAreNotEnough) {
    struct Case {
        const char* os;
        bool enough;
    };
    // The number after "API-" decides, with the limit between 22 and 23. Text that carries no
    // level counts as enough.
    const Case cases[] = {{"Android OS 5.0 / API-21 (LRX21T)", false},
                          {"Android OS 5.1 / API-22 (LMY47D)", false},
                          {"Android OS 6.0 / API-23 (MRA58K)", true},
                          {"Linux 6.1.0", true}};
    for (const auto& c : cases) {
        facts.osText = c.os;
        EXPECT_EQ(GameTool::IsAndroidAPILevelEnough(), c.enough) << c.os;
    }
}

TEST_F(GameToolDevice, OnlyTheOneModelHasTheSpecialNotch) {
    facts.deviceInfo = "LM-V405(9)";
    EXPECT_TRUE(GameTool::IsSpecialNotchInScreen());
    // The match is exact and case-sensitive: a different number, lower case or an empty text does
    // not count.
    for (const char* other : {"LM-V405(10)", "lm-v405(9)", ""}) {
        facts.deviceInfo = other;
        EXPECT_FALSE(GameTool::IsSpecialNotchInScreen()) << other;
    }
}

}  // namespace
