#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Signal.h"
#include "platform/DeviceLibrary.h"

namespace game {

// The native bridge: the one road between game code and the device library.
// Outbound, numbered actions with a text parameter (some return a text, "Y"
// meaning yes). Inbound, one text "tag#$#value#$#action" that is turned into
// emits of the callback signals. Main thread only, except that callbacks may
// be connected and disconnected from any thread (signals are thread-safe).
class KLUtils {
public:
    KLUtils() = delete;

    // ---- action codes ----
    static constexpr int ACTION_RETSTR_GET_PACKAGENAME = platform::DeviceAction::kGetPackageName;
    static constexpr int ACTION_RETSTR_CHECK_NETWORK_AVAILABLE = platform::DeviceAction::kCheckNetworkAvailable;
    static constexpr int ACTION_VOID_CALLBACK_VIBRATE = platform::DeviceAction::kVibrate;
    static constexpr int ACTION_VOID_SENDMAIL = platform::DeviceAction::kSendMail;
    static constexpr int ACTION_VOID_TRY_GET_GAID = platform::DeviceAction::kTryGetGaid;
    static constexpr int ACTION_RETSTR_IS_GAID_GOT = platform::DeviceAction::kIsGaidGot;
    static constexpr int ACTION_RETSTR_GET_GAID = platform::DeviceAction::kGetGaid;
    static constexpr int ACTION_RETSTR_GET_APPFLYER_ID = platform::DeviceAction::kGetAttributionId;
    static constexpr int ACTION_RETSTR_GET_UUID = platform::DeviceAction::kGetUuid;
    static constexpr int ACTION_RETSTR_GET_DEVICE_INFO = platform::DeviceAction::kGetDeviceInfo;
    static constexpr int ACTION_RETSTR_GET_VERSION_CODE = platform::DeviceAction::kGetVersionCode;
    static constexpr int ACTION_RETSTR_GET_VERSION_NAME = platform::DeviceAction::kGetVersionName;
    static constexpr int ACTION_RETSTR_GET_APPFLYER_CONVER_DATA = platform::DeviceAction::kConversionData;
    static constexpr int ACTION_RETSTR_HAS_NOTCH_IN_SCREEN = platform::DeviceAction::kHasNotchInScreen;
    static constexpr int ACTION_RETSTR_GET_TIME_ZONE = platform::DeviceAction::kGetTimeZone;
    static constexpr int ACTION_RETSTR_GET_LANGUAGE = platform::DeviceAction::kGetLanguage;
    static constexpr int ACTION_VOID_GOTO_MARKET_DETAIL = platform::DeviceAction::kGotoMarketDetail;
    static constexpr int ACTION_VOID_SET_CLIP_TEXT = platform::DeviceAction::kSetClipText;
    static constexpr int ACTION_VOID_CALLBACK_VIDEO_START = platform::DeviceAction::kVideoStart;
    static constexpr int ACTION_VOID_CALLBACK_VIDEO_REWARD = platform::DeviceAction::kVideoReward;
    static constexpr int ACTION_VOID_CALLBACK_VIDEO_CLOSE = platform::DeviceAction::kVideoClose;
    static constexpr int ACTION_VOID_PLAY_KELO_ADS = platform::DeviceAction::kPlayHouseAds;
    static constexpr int ACTION_VOID_PLAY_MOPUB_REWARD = platform::DeviceAction::kPlaySecondNetworkReward;
    static constexpr int ACTION_VOID_KELO_HAS_REWARDED = platform::DeviceAction::kHouseHasRewarded;
    static constexpr int ACTION_VOID_MOPUB_HAS_REWARDED = platform::DeviceAction::kSecondNetworkHasRewarded;
    static constexpr int ACTION_VOID_TRACK_REVENUE = platform::DeviceAction::kTrackRevenue;
    static constexpr int ACTION_VOID_TRACK_EVENT = platform::DeviceAction::kTrackEvent;
    static constexpr int ACTION_VOID_LEAST_ONE_HAS_REWARDED = platform::DeviceAction::kLeastOneHasRewarded;
    static constexpr int ACTION_VOID_PLAY_HIGHER_REWARDED = platform::DeviceAction::kPlayHigherRewarded;
    static constexpr int ACTION_VOID_PLAY_MOPUB_INTERSTITIAL = platform::DeviceAction::kPlaySecondNetworkInterstitial;
    static constexpr int ACTION_RETSTR_MOPUB_HAS_INTERSTITIAL = platform::DeviceAction::kSecondNetworkHasInterstitial;
    static constexpr int ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_START = platform::DeviceAction::kInterstitialStart;
    static constexpr int ACTION_VOID_CALLBACK_VIDEO_INTERSTITIAL_CLOSE = platform::DeviceAction::kInterstitialClose;
    static constexpr int ACTION_VOID_SET_MOPUB_ADS_UNIT_ID = platform::DeviceAction::kSetSecondNetworkUnits;
    static constexpr int ACTION_VOID_MOPUB_REWARDED_LOAD_FAILED = platform::DeviceAction::kRewardedLoadFailed;
    static constexpr int ACTION_VOID_MOPUB_REWARDED_PLAY_FAILED = platform::DeviceAction::kRewardedPlayFailed;
    static constexpr int ACTION_RETSTR_KELO_INTER_READY = platform::DeviceAction::kHouseInterReady;
    static constexpr int ACTION_RETSTR_KELO_INTER_BIDDING = platform::DeviceAction::kHouseInterBidding;
    static constexpr int ACTION_VOIDE_PLAY_KELO_INTER = platform::DeviceAction::kPlayHouseInter;

    static constexpr const char* ACTION_MESSAGE_SEPARATOR = platform::kCallbackSeparator;

    // ---- callback slots ----
    // (value, reward key of the last requested video, tag)
    using RewardVideoCallbacks = engine::Signal<const std::string&, const std::string&, int>;
    // (value, tag)
    using ValueTagCallbacks = engine::Signal<const std::string&, int>;

    static inline RewardVideoCallbacks OnGetFreeRewardVideoStart;
    static inline RewardVideoCallbacks OnGetFreeRewardVideoCallback;
    static inline RewardVideoCallbacks OnGetFreeRewardVideoClose;
    static inline ValueTagCallbacks OnInterstitialVideoStart;
    static inline ValueTagCallbacks OnInterstitialVideoClose;
    static inline ValueTagCallbacks OnConversionDataCallback;
    static inline ValueTagCallbacks OnRewardedVideoLoadFailed;
    static inline ValueTagCallbacks OnRewardedVideoPlayFailed;

    // The callback given with the last CallAction_Void_Callback: (tag, value)
    // of inbound texts whose action the bridge does not handle itself.
    using ActionCallback = std::function<void(int tag, const std::string& value)>;
    static inline ActionCallback last_callback_delegate;

    // ---- wiring ----
    // The device library the entry points reach; without one, calls are logged
    // and dropped and text results are empty (so every yes/no reads as no).
    static void SetDeviceLibrary(std::shared_ptr<platform::DeviceLibrary> library);
    static platform::DeviceLibrary* DeviceLibrary();
    // Sets the master volume (0 or 1); filled by the sound subsystem.
    static void SetMasterVolumeHook(std::function<void(float volume)> hook);
    // Forgets registrations, the last callback and the reward-key bookkeeping.
    static void Reset();

    // ---- entry points ----
    static void CallAction_Void(int actiontype, const std::string& param);
    static void CallAction_Void_Callback(int actiontype, int callbackTag, const std::string& param,
                                         ActionCallback callback);
    static std::string CallAction_Retstr(int actiontype, const std::string& param);

    // Inbound "tag#$#value#$#action". Anything but exactly three parts is
    // dropped silently; a tag or action that is not a whole number is dropped
    // with a log line.
    static void Native_Callback(const std::string& param);
    // Handles the inbound-only codes (14, 100, 101, 102, 113, 114, 116, 117);
    // true for those even when no callback is registered.
    static bool HandleActionCallback(int tag, const std::string& value, int action);

    // ---- reward-key bookkeeping ----
    static void PlayGetFreeRewardVideo(const std::string& key);
    static bool IsGetFreeUnlocked(const std::string& key);
    static std::string GetLastRewardVideoLockKey();
    static void ClearGetFreeUnlocked();

    // ---- sound ----
    // Persisted "isSound2DMute" (1 = muted).
    static bool Mute();
    static void SetMute(bool muted);

    // ---- operations ----
    static std::string GetPackageName();
    static bool IsNetworkAvailable();
    static void Vibrate(long long milliseconds);
    static void SendMail(const std::string& param);
    static void TryGetGAID();
    static bool IsGAIDGot();
    static std::string GetGAID();
    static std::string GetAttributionId();
    // The engine's device unique identifier (the library is not asked).
    static std::string GetUUID();
    static std::string GetDeviceInfo();
    static std::string GetVersionCode();
    static std::string GetVersionName();
    static bool HasNotchInScreen();
    static std::string GetTimeZone();
    static std::string GetLanguage();
    // The store page of appPkg; the app's own when appPkg is empty.
    static void GotoMarketDetail(const std::string& appPkg);
    static void SetClipText(const std::string& text);
    static void TrackRevenue(const std::string& type, const std::string& revenue);
    static void TrackEvent(const std::string& eventName);
    static void SetMopubAdsUnitId(const std::string& rewardUnit, const std::string& intersUnit);

    // House ads and the second network's videos; the players run the reward-key bookkeeping first.
    static void PlayKeloAds(const std::string& key);
    static void PlayMopubReward(const std::string& key);
    static void PlayHigherEcpmVideo(const std::string& key, bool isBidding, const std::string& unit);
    static bool IsKeloRewardVideoReady();
    static bool IsMopubRewardVideoReady();
    static bool IsLeastOneRewardVideoReady(bool isBidding, const std::string& unit);
    static void PlayMopubInterstitial();
    static void PlayHigherEcpmInterstitial(bool isBidding, const std::string& unit);
    static bool IsMopubInterstitialReady();
    static bool IsLeastOneInterstitialReady(bool isBidding, const std::string& unit);
    static bool IsKeloInterVideoReady();
    static bool KeloInterBiddingRace();
    static void PlayKeloInterAds();

private:
    static void SetMasterVolume(float volume);

    static inline std::string s_lastWatchGetFreeLockKey;
    static inline std::map<std::string, bool> s_getFreeUnlockedMap;
};

}  // namespace game
