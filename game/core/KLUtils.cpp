/*
 * Carries numbered actions from game code to the device library and turns the library's answering
 * texts into signals. An inbound text is split, its tag and action are parsed, and the bridge's
 * own codes are tried before the rest goes to the single stored delegate. Requesting a rewarded
 * video records its key, and the later start, reward and close messages are reported under that
 * key. Video messages also drive the master volume, which returns to the persisted mute setting on
 * close. The state is static and shared by all callers, so a new request replaces the remembered
 * key.
 */
#include "game/core/KLUtils.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/Device.h"
#include "engine/Prefs.h"
#include "game/core/Debuger.h"

namespace game {
namespace {

constexpr const char* kMuteKey = "isSound2DMute";

// The function-local static is built on first use, so other static initialisers can call this
// whatever their order. Returning a reference lets SetDeviceLibrary assign to it.
std::shared_ptr<platform::DeviceLibrary>& Library() {
    static std::shared_ptr<platform::DeviceLibrary> library;
    return library;
}

std::function<void(float)>& MasterVolumeHook() {
    static std::function<void(float)> hook;
    return hook;
}

std::string YesNo(bool flag) { return flag ? "Y" : "N"; }

// The match is exact: "y", "N" and the empty text given without a library all read as no.
bool IsYes(const std::string& answer) { return answer == "Y"; }

// Splits on every occurrence of the separator, keeping empty parts.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, const std::string& separator) {
    // With the separator "#$#", "7#$#ok#$#100" gives "7", "ok" and "100", and "7#$##$#100" keeps
    // an empty middle part. The separator must not be empty, because start would then never
    // advance and the loop would not end.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

// A whole number in int range; surrounding blanks are allowed.
std::optional<int> ParseWholeNumber(const std::string& text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) {
        ++first;
    }
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) {
        --last;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last;
    // std::from_chars accepts a minus sign but no plus sign, so the plus is stepped over by hand:
    // " +12 " gives 12.
    if (begin < end && *begin == '+') {
        ++begin;
    }
    int value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Blank text leaves begin equal to end, a number outside int range sets error, and trailing
    // characters as in "12a" leave stop short of end. Each of these gives nothing instead of a
    // partial number.
    if (begin == end || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// ---- wiring ----

void KLUtils::SetDeviceLibrary(std::shared_ptr<platform::DeviceLibrary> library) { Library() = std::move(library); }

// The pointer is borrowed from the shared pointer held here, so don't keep it across a call to
// SetDeviceLibrary.
platform::DeviceLibrary* KLUtils::DeviceLibrary() { return Library().get(); }

void KLUtils::SetMasterVolumeHook(std::function<void(float)> hook) { MasterVolumeHook() = std::move(hook); }

// The device library, the volume hook and the persisted mute setting stay as they are; signal
// listeners have to connect again afterwards.
void KLUtils::Reset() {
    OnGetFreeRewardVideoStart.DisconnectAll();
    OnGetFreeRewardVideoCallback.DisconnectAll();
    OnGetFreeRewardVideoClose.DisconnectAll();
    OnInterstitialVideoStart.DisconnectAll();
    OnInterstitialVideoClose.DisconnectAll();
    OnConversionDataCallback.DisconnectAll();
    OnRewardedVideoLoadFailed.DisconnectAll();
    OnRewardedVideoPlayFailed.DisconnectAll();
    last_callback_delegate = nullptr;
    s_lastWatchGetFreeLockKey.clear();
    s_getFreeUnlockedMap.clear();
}

void KLUtils::SetMasterVolume(float volume) {
    // Until a hook is set, volume changes are dropped and not replayed later.
    if (MasterVolumeHook()) {
        MasterVolumeHook()(volume);
    }
}

// ---- entry points ----

void KLUtils::CallAction_Void(int actiontype, const std::string& param) {
    if (auto* library = DeviceLibrary()) {
        library->CallActionVoid(actiontype, param);
        return;
    }
    Debuger::LogError(">>>>>KLUtils: no device library, action " + std::to_string(actiontype) + " dropped");
}

void KLUtils::CallAction_Void_Callback(int actiontype, int callbackTag, const std::string& param,
                                       ActionCallback callback) {
    // Stored before the library is called, so an answer that arrives during the call already finds
    // the new delegate. There is one slot: a second call replaces the first callback even if that
    // one is still waiting, and the slot is filled even when no library is set.
    last_callback_delegate = std::move(callback);
    if (auto* library = DeviceLibrary()) {
        library->CallActionVoidCallback(actiontype, callbackTag, param);
        return;
    }
    Debuger::LogError(">>>>>KLUtils: no device library, action " + std::to_string(actiontype) + " dropped");
}

std::string KLUtils::CallAction_Retstr(int actiontype, const std::string& param) {
    if (auto* library = DeviceLibrary()) {
        return library->CallActionRetstr(actiontype, param);
    }
    Debuger::LogError(">>>>>KLUtils: no device library, action " + std::to_string(actiontype) + " answers nothing");
    return "";
}

void KLUtils::Native_Callback(const std::string& param) {
    // A value that itself contains the separator makes more than three parts, so the whole message
    // is dropped.
    std::vector<std::string> parts = SplitKeepingEmpty(param, ACTION_MESSAGE_SEPARATOR);
    if (parts.size() != 3) {
        return;
    }
    std::optional<int> tag = ParseWholeNumber(parts[0]);
    std::optional<int> action = ParseWholeNumber(parts[2]);
    if (!tag || !action) {
        Debuger::LogError(">>>>>Native_Callback: tag \"" + parts[0] + "\" or action \"" + parts[2] +
                          "\" is not a whole number; dropped");
        return;
    }
    // The bridge's own codes come first, so the delegate never sees them.
    if (HandleActionCallback(*tag, parts[1], *action)) {
        return;
    }
    // The delegate stays in place after it runs and receives further unhandled messages, whatever
    // their tag, until it is replaced or Reset clears it.
    if (last_callback_delegate) {
        // A copy: the delegate may replace itself while it runs.
        ActionCallback delegate = last_callback_delegate;
        delegate(*tag, parts[1]);
    }
}

// Returns true when the code belongs to the bridge, which keeps the message from the delegate. In
// the cases that change volume or unlock state, that change is made before the emit, so listeners
// already see the new state.
bool KLUtils::HandleActionCallback(int tag, const std::string& value, int action) {
    switch (action) {
        case ACTION_RETSTR_GET_APPFLYER_CONVER_DATA:
            OnConversionDataCallback.Emit(value, tag);
            return true;
        case ACTION_VOID_CALLBACK_VIDEO_START:
            SetMasterVolume(0);
            OnGetFreeRewardVideoStart.Emit(value, s_lastWatchGetFreeLockKey, tag);
            return true;
        case ACTION_VOID_CALLBACK_VIDEO_REWARD:
            // The message names no reward key, so the key of the last requested video is unlocked.
            // Because this precedes the emit, a listener that calls IsGetFreeUnlocked with that
            // key gets true.
            s_getFreeUnlockedMap[s_lastWatchGetFreeLockKey] = true;
            OnGetFreeRewardVideoCallback.Emit(value, s_lastWatchGetFreeLockKey, tag);
            return true;
        case ACTION_VOID_CALLBACK_VIDEO_CLOSE:
            // The mute setting is read again here rather than remembered from the start, so a
            // change made while the video ran decides the volume.
            SetMasterVolume(Mute() ? 0.0f : 1.0f);
            OnGetFreeRewardVideoClose.Emit(value, s_lastWatchGetFreeLockKey, tag);
            return true;
        case ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_START:
            SetMasterVolume(0);
            OnInterstitialVideoStart.Emit(value, tag);
            return true;
        case ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_CLOSE:
            // Same rule as for rewarded videos: a muted player stays at 0, others go back to 1.
            SetMasterVolume(Mute() ? 0.0f : 1.0f);
            OnInterstitialVideoClose.Emit(value, tag);
            return true;
        case ACTION_VOID_MOPUB_REWARDED_LOAD_FAILED:
            OnRewardedVideoLoadFailed.Emit(value, tag);
            return true;
        case ACTION_VOID_MOPUB_REWARDED_PLAY_FAILED:
            OnRewardedVideoPlayFailed.Emit(value, tag);
            return true;
        default:
            return false;
    }
}

// ---- reward-key bookkeeping ----

void KLUtils::PlayGetFreeRewardVideo(const std::string& key) {
    // Has to run before the play action is sent, since the library's answers are matched to this
    // key. Setting the entry to false withdraws an earlier unlock, so the key counts as unlocked
    // only after a new reward message.
    s_lastWatchGetFreeLockKey = key;
    s_getFreeUnlockedMap[key] = false;
}

bool KLUtils::IsGetFreeUnlocked(const std::string& key) {
    // Looks up with find because operator[] would add an entry for every key asked about. An
    // unknown key reads as locked.
    auto found = s_getFreeUnlockedMap.find(key);
    return found != s_getFreeUnlockedMap.end() && found->second;
}

std::string KLUtils::GetLastRewardVideoLockKey() { return s_lastWatchGetFreeLockKey; }

// The last requested key is kept, so a reward message arriving after this still unlocks that key.
void KLUtils::ClearGetFreeUnlocked() { s_getFreeUnlockedMap.clear(); }

// ---- sound ----

// Read and written on the store itself; the store is durable when Set returns.
bool KLUtils::Mute() { return engine::Prefs::Shared().GetInt(kMuteKey, 0) == 1; }

void KLUtils::SetMute(bool muted) {
    // Saved first and then applied through the hook, so the setting is kept even when no hook is
    // set.
    engine::Prefs::Shared().SetInt(kMuteKey, muted ? 1 : 0);
    SetMasterVolume(muted ? 0.0f : 1.0f);
}

// ---- operations ----

std::string KLUtils::GetPackageName() { return CallAction_Retstr(ACTION_RETSTR_GET_PACKAGENAME, ""); }
bool KLUtils::IsNetworkAvailable() { return IsYes(CallAction_Retstr(ACTION_RETSTR_CHECK_NETWORK_AVAILABLE, "")); }
// Parameters travel as text, so the number is sent in decimal digits: 250 becomes "250".
void KLUtils::Vibrate(long long milliseconds) { CallAction_Void(ACTION_VOID_CALLBACK_VIBRATE, std::to_string(milliseconds)); }
void KLUtils::SendMail(const std::string& param) { CallAction_Void(ACTION_VOID_SENDMAIL, param); }
void KLUtils::TryGetGAID() { CallAction_Void(ACTION_VOID_TRY_GET_GAID, ""); }
bool KLUtils::IsGAIDGot() { return IsYes(CallAction_Retstr(ACTION_RETSTR_IS_GAID_GOT, "")); }
std::string KLUtils::GetGAID() { return CallAction_Retstr(ACTION_RETSTR_GET_GAID, ""); }
std::string KLUtils::GetAttributionId() { return CallAction_Retstr(ACTION_RETSTR_GET_APPFLYER_ID, ""); }
std::string KLUtils::GetUUID() { return engine::Device::Shared().Facts().uniqueId; }
std::string KLUtils::GetDeviceInfo() { return CallAction_Retstr(ACTION_RETSTR_GET_DEVICE_INFO, ""); }
std::string KLUtils::GetVersionCode() { return CallAction_Retstr(ACTION_RETSTR_GET_VERSION_CODE, ""); }
std::string KLUtils::GetVersionName() { return CallAction_Retstr(ACTION_RETSTR_GET_VERSION_NAME, ""); }
bool KLUtils::HasNotchInScreen() { return IsYes(CallAction_Retstr(ACTION_RETSTR_HAS_NOTCH_IN_SCREEN, "")); }
std::string KLUtils::GetTimeZone() { return CallAction_Retstr(ACTION_RETSTR_GET_TIME_ZONE, ""); }
std::string KLUtils::GetLanguage() { return CallAction_Retstr(ACTION_RETSTR_GET_LANGUAGE, ""); }

void KLUtils::GotoMarketDetail(const std::string& appPkg) {
    // The package name is fetched from the library only when appPkg is empty.
    CallAction_Void(ACTION_VOID_GOTO_MARKET_DETAIL, appPkg.empty() ? GetPackageName() : appPkg);
}

void KLUtils::SetClipText(const std::string& text) { CallAction_Void(ACTION_VOID_SET_CLIP_TEXT, text); }

void KLUtils::TrackRevenue(const std::string& type, const std::string& revenue) {
    // The two fields share one text with ";" between them and no escaping, so type "video" and
    // revenue "0.5" become "video;0.5".
    CallAction_Void(ACTION_VOID_TRACK_REVENUE, type + ";" + revenue);
}

void KLUtils::TrackEvent(const std::string& eventName) { CallAction_Void(ACTION_VOID_TRACK_EVENT, eventName); }

void KLUtils::SetMopubAdsUnitId(const std::string& rewardUnit, const std::string& intersUnit) {
    CallAction_Void(ACTION_VOID_SET_MOPUB_ADS_UNIT_ID, rewardUnit + ";" + intersUnit);
}

void KLUtils::PlayKeloAds(const std::string& key) {
    // Records the key before the request goes out, so a start message sent from inside the call is
    // already reported under it.
    PlayGetFreeRewardVideo(key);
    CallAction_Void(ACTION_VOID_PLAY_KELO_ADS, "");
}

void KLUtils::PlayMopubReward(const std::string& key) {
    PlayGetFreeRewardVideo(key);
    CallAction_Void(ACTION_VOID_PLAY_MOPUB_REWARD, "");
}

void KLUtils::PlayHigherEcpmVideo(const std::string& key, bool isBidding, const std::string& unit) {
    PlayGetFreeRewardVideo(key);
    // Bidding with unit "abc" is sent as "Y;abc", without bidding as "N;abc".
    CallAction_Void(ACTION_VOID_PLAY_HIGHER_REWARDED, YesNo(isBidding) + ";" + unit);
}

// These codes say VOID in their names but are questions with a "Y" answer, so they must go through
// CallAction_Retstr.
bool KLUtils::IsKeloRewardVideoReady() { return IsYes(CallAction_Retstr(ACTION_VOID_KELO_HAS_REWARDED, "")); }
bool KLUtils::IsMopubRewardVideoReady() { return IsYes(CallAction_Retstr(ACTION_VOID_MOPUB_HAS_REWARDED, "")); }

bool KLUtils::IsLeastOneRewardVideoReady(bool isBidding, const std::string& unit) {
    return IsYes(CallAction_Retstr(ACTION_VOID_LEAST_ONE_HAS_REWARDED, YesNo(isBidding) + ";" + unit));
}

void KLUtils::PlayMopubInterstitial() { CallAction_Void(ACTION_VOID_PLAY_MOPUB_INTERSTITIAL, ""); }

void KLUtils::PlayHigherEcpmInterstitial(bool isBidding, const std::string& unit) {
    // Uses the same action code as PlayMopubInterstitial; only the parameter differs, being empty
    // there and "Y;unit" or "N;unit" here. Interstitials have no reward key, so no bookkeeping is
    // done.
    CallAction_Void(ACTION_VOID_PLAY_MOPUB_INTERSTITIAL, YesNo(isBidding) + ";" + unit);
}

bool KLUtils::IsMopubInterstitialReady() { return IsYes(CallAction_Retstr(ACTION_RETSTR_MOPUB_HAS_INTERSTITIAL, "")); }

bool KLUtils::IsLeastOneInterstitialReady(bool isBidding, const std::string& unit) {
    // Shares its code with IsMopubInterstitialReady in the same way, told apart by the non-empty
    // parameter.
    return IsYes(CallAction_Retstr(ACTION_RETSTR_MOPUB_HAS_INTERSTITIAL, YesNo(isBidding) + ";" + unit));
}

bool KLUtils::IsKeloInterVideoReady() { return IsYes(CallAction_Retstr(ACTION_RETSTR_KELO_INTER_READY, "")); }
bool KLUtils::KeloInterBiddingRace() { return IsYes(CallAction_Retstr(ACTION_RETSTR_KELO_INTER_BIDDING, "")); }
void KLUtils::PlayKeloInterAds() { CallAction_Void(ACTION_VOIDE_PLAY_KELO_INTER, ""); }

}  // namespace game
