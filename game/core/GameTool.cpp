/*
 * Stateless helpers over the engine and the crypto library: delayed calls, pausing, hashing and
 * encoding, random values, text shortening and screen measurements. Callback delays and the button
 * lock go through After to the running engine's timer, while DelayToInvoke waits as a coroutine.
 * Screen sizes are worked out anew on each call, so nothing here has to be refreshed when the
 * screen changes.
 */
#include "game/core/GameTool.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/Crypto.h"
#include "engine/Component.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "game/core/Debuger.h"

namespace game::GameTool {
namespace {

// Without a running engine the action is dropped, not run at once, and the returned id is 0.
engine::TimerId After(std::function<void()> action, double delay, engine::TimeKind kind) {
    auto* engine = engine::Engine::Current();
    if (!engine) {
        Debuger::LogError(">>>>>GameTool delay dropped: no engine is running");
        return 0;
    }
    return engine->Timer().After(delay, std::move(action), kind);
}

void SetTimeScale(double scale) {
    if (auto* engine = engine::Engine::Current()) {
        engine->Clock().SetTimeScale(scale);
    }
}

// A uniform draw from 0..bound-1 (bound > 0) without modulo bias.
std::uint32_t RandomBelow(std::uint32_t bound) {
    // The largest multiple of bound that fits; values from there up are drawn again. For bound 36
    // it is 4294967292, so only the top four values are rejected and each remainder stays equally
    // likely.
    const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() - std::numeric_limits<std::uint32_t>::max() % bound;
    for (;;) {
        std::uint32_t value = base::crypto::RandomUInt32();
        if (value < limit) {
            return value % bound;
        }
    }
}

// In UTF-8 the bytes after the first of a character have the form 10xxxxxx, so the top two bits
// decide.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset where the code point after the first `count` code points begins.
std::size_t OffsetAfterCodePoints(std::string_view text, std::size_t count) {
    // Counts lead bytes only: in "aéb" with count 2, the two-byte é fills offsets 1 and 2, and the
    // result is 3, where b begins.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) {
            if (seen == count) {
                return i;
            }
            ++seen;
        }
    }
    return text.size();
}

}  // namespace

engine::TimerId DelayAction(std::function<void()> callback, double delay) {
    return After(std::move(callback), delay, engine::TimeKind::Real);
}

engine::TimerId DelayNoUpdateAction(std::function<void()> action, double delay) {
    return After(std::move(action), delay, engine::TimeKind::Game);
}

// The action is taken by value so that the coroutine owns it while suspended; a reference could
// dangle by the time the wait ends.
engine::Task DelayToInvoke(std::function<void()> action, double delaySeconds) {
    co_await engine::WaitSeconds{delaySeconds};
    if (action) {
        action();
    }
}

void PreventMultipleClicks(Interactable& button, double delay) {
    button.SetInteractable(false);
    // A widget component may be destroyed before the delay ends; its handle tells.
    engine::Handle<engine::Component> alive;
    if (auto* component = dynamic_cast<engine::Component*>(&button)) {
        alive = component->GetHandle();
    }
    Interactable* target = &button;
    DelayAction([target, alive] {
        // An empty handle means the button is not a component, so its end cannot be noticed and
        // the caller must keep it alive for the whole delay.
        if (alive.IsEmpty() || alive) {
            target->SetInteractable(true);
        }
    }, delay);
}

void PauseGame() { SetTimeScale(0); }

// Sets the scale to 1 outright; a different scale in force before PauseGame is not brought back.
void RestartGame() { SetTimeScale(1); }

std::string EncryptString(std::string_view text) { return base::crypto::Md5Hex(text); }

std::string SHA1_Encrypt(std::string_view text) { return base::crypto::Sha1Hex(text); }

std::string Base64Encode(std::string_view text) {
    // Two layers, which Base64Decode undoes: "a" becomes "YQ==" and then "WVE9PQ==".
    return base::crypto::Base64Encode(base::crypto::Base64Encode(text));
}

std::optional<std::string> Base64Decode(std::string_view text) {
    auto once = base::crypto::Base64Decode(text);
    auto twice = once ? base::crypto::Base64Decode(*once) : std::nullopt;
    if (!twice) {
        Debuger::LogError(">>>>>Base64Decode: the text is not doubly base64-encoded");
    }
    return twice;
}

std::string GetRandomString(int min, int max) {
    static constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (min < 0) {
        min = 0;
    }
    if (max < min) {
        std::swap(min, max);
    }
    // Both ends are included: 4 and 8 give a span of 5, hence lengths 4 to 8.
    auto span = static_cast<std::uint32_t>(max - min) + 1;
    std::size_t length = static_cast<std::size_t>(min) + RandomBelow(span);
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(kAlphabet[RandomBelow(static_cast<std::uint32_t>(kAlphabet.size()))]);
    }
    return text;
}

// All 32 bits are kept, so about half of the seeds are negative.
std::int32_t GetRandomSeed() { return static_cast<std::int32_t>(base::crypto::RandomUInt32()); }

std::string FormatStr(std::string_view src, int length) {
    std::size_t keep = length < 0 ? 0 : static_cast<std::size_t>(length);
    std::size_t cut = OffsetAfterCodePoints(src, keep);
    // Text that fits is returned whole. The dots come on top of the limit: "hello" with length 3
    // gives "hel...", with 5 it stays "hello".
    if (cut >= src.size()) {
        return std::string(src);
    }
    return std::string(src.substr(0, cut)) + "...";
}

float ScreenHeight() {
    const auto& screen = engine::Screen::Shared();
    // The orthographic size is half the visible height, hence the doubling; without a main camera
    // the result is 0.
    return screen.mainCameraOrthographicSize ? *screen.mainCameraOrthographicSize * 2.0f : 0.0f;
}

float ScreenWidth() {
    const auto& screen = engine::Screen::Shared();
    if (screen.height <= 0) {
        return 0.0f;
    }
    // World units per pixel times the pixel width: size 5 on a 1080 by 1920 screen gives 10 / 1920
    // * 1080 = 5.625.
    return ScreenHeight() / static_cast<float>(screen.height) * static_cast<float>(screen.width);
}

float GetFitScale() {
    const auto& screen = engine::Screen::Shared();
    return screen.height > 0 ? 1920.0f / static_cast<float>(screen.height) : 1.0f;
}

engine::Vec2 Polar(float rx, float ry, float rad, float dis) {
    return {rx + std::cos(rad) * dis, ry + std::sin(rad) * dis};
}

// The tolerance is absolute, so for large values, whose neighbours lie further apart than this,
// only identical floats match.
bool IsFloatEqual(float a, float b) { return std::fabs(a - b) < 0.00001f; }

bool IsAndroidAPILevelEnough() {
    const std::string& os = engine::Device::Shared().Facts().osText;
    // Only these two levels are turned down; a text naming no API level at all passes.
    return os.find("API-21") == std::string::npos && os.find("API-22") == std::string::npos;
}

bool IsSpecialNotchInScreen() { return engine::Device::Shared().Facts().deviceInfo == "LM-V405(9)"; }

}  // namespace game::GameTool
