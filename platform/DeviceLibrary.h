#pragma once

#include <functional>
#include <string>

namespace platform {

// The action codes of the device library: numbered operations with one text
// parameter. Answers that mean yes/no are "Y" (anything else is no); two values
// in one parameter are joined with ";".
namespace DeviceAction {
constexpr int kGetPackageName = 1;
constexpr int kCheckNetworkAvailable = 2;
constexpr int kVibrate = 3;
constexpr int kSendMail = 4;
constexpr int kTryGetGaid = 5;
constexpr int kIsGaidGot = 6;
constexpr int kGetGaid = 8;
constexpr int kGetAttributionId = 9;
constexpr int kGetUuid = 10;
constexpr int kGetDeviceInfo = 11;
constexpr int kGetVersionCode = 12;
constexpr int kGetVersionName = 13;
constexpr int kConversionData = 14;  // inbound only
constexpr int kHasNotchInScreen = 15;
constexpr int kGetTimeZone = 16;
constexpr int kGetLanguage = 17;
constexpr int kGotoMarketDetail = 18;
constexpr int kSetClipText = 19;
constexpr int kVideoStart = 100;   // inbound only
constexpr int kVideoReward = 101;  // inbound only
constexpr int kVideoClose = 102;   // inbound only
constexpr int kPlayHouseAds = 103;
constexpr int kPlaySecondNetworkReward = 104;
constexpr int kHouseHasRewarded = 105;
constexpr int kSecondNetworkHasRewarded = 106;
constexpr int kTrackRevenue = 107;
constexpr int kTrackEvent = 108;
constexpr int kLeastOneHasRewarded = 109;
constexpr int kPlayHigherRewarded = 110;
constexpr int kPlaySecondNetworkInterstitial = 111;
constexpr int kSecondNetworkHasInterstitial = 112;
constexpr int kInterstitialStart = 113;  // inbound only
constexpr int kInterstitialClose = 114;  // inbound only
constexpr int kSetSecondNetworkUnits = 115;
constexpr int kRewardedLoadFailed = 116;  // inbound only
constexpr int kRewardedPlayFailed = 117;  // inbound only
constexpr int kHouseInterReady = 141;
constexpr int kHouseInterBidding = 142;
constexpr int kPlayHouseInter = 143;
}  // namespace DeviceAction

// The separator of the inbound callback text "tag#$#value#$#action".
inline constexpr const char* kCallbackSeparator = "#$#";

// The device library the game reaches through its native bridge. Outbound
// calls come from the main thread. Inbound callbacks are delivered as one
// text "tag#$#value#$#action" to the inbound sink, on the main thread and
// never inside the call that caused them.
class DeviceLibrary {
public:
    using InboundSink = std::function<void(const std::string& message)>;

    virtual ~DeviceLibrary() = default;

    virtual void CallActionVoid(int action, const std::string& param) = 0;
    // Like CallActionVoid; callbackTag comes back as the tag of the answers.
    virtual void CallActionVoidCallback(int action, int callbackTag, const std::string& param) = 0;
    virtual std::string CallActionRetstr(int action, const std::string& param) = 0;

    // Where inbound callback texts go (set by the app object).
    virtual void SetInboundSink(InboundSink sink) = 0;
};

}  // namespace platform
