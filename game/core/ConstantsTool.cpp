/*
 * Answers each deployment question by looking up a dotted key in one shared settings object at the
 * moment of the call. Nothing is cached, so replacing the settings through LoadSettings or
 * UseSettings changes all later answers, and both belong before the first use of a value that
 * callers keep. The build flags come from the same settings and steer the choice between live and
 * test entries.
 */
#include "game/core/ConstantsTool.h"

#include <utility>

#ifndef REELHOUSE_ASSETS_DIR
// Used only when the build defines no folder of its own; the "assets.dir" setting still wins over
// either.
#define REELHOUSE_ASSETS_DIR "assets"
#endif
#ifndef REELHOUSE_DEBUG_LOG
#define REELHOUSE_DEBUG_LOG 0
#endif

namespace game {
namespace {

constexpr const char* kVersionCode = "22";

// Loopback defaults: the local reference server and its pages.
constexpr const char* kDefaultServerUrl = "http://127.0.0.1:8080/api/";
constexpr const char* kDefaultGeneralBaseUrl = "http://127.0.0.1:8080/general/";
constexpr const char* kDefaultStorePage = "http://127.0.0.1:8080/store";
constexpr const char* kDefaultTermsPage = "http://127.0.0.1:8080/legal/terms";
constexpr const char* kDefaultPrivacyPage = "http://127.0.0.1:8080/legal/privacy";
constexpr const char* kDefaultAdPrivacyPage = "http://127.0.0.1:8080/legal/ad-privacy";

// An empty value counts as unset, so a copied example file keeps the defaults.
std::string Value(const char* key, const std::string& fallback = "") {
    std::string value = ConstantsTool::Settings().GetString(key, "");
    return value.empty() ? fallback : value;
}

}  // namespace

// The object is created on first use and lives until the process ends. UseSettings assigns into
// it, so a reference taken earlier sees the new values.
engine::Settings& ConstantsTool::Settings() {
    static engine::Settings settings;
    return settings;
}

bool ConstantsTool::LoadSettings(const std::filesystem::path& file) { return Settings().LoadFile(file); }

void ConstantsTool::UseSettings(engine::Settings settings) { Settings() = std::move(settings); }

std::string ConstantsTool::GetVersionCode() { return kVersionCode; }

std::string ConstantsTool::ServerURL() {
    if (IsTest()) {
        // The inner call supplies the fallback of the outer one, giving the order test address,
        // normal address, loopback default. A test build without "server.test_url" thus talks to
        // the normal server.
        return Value("server.test_url", Value("server.url", kDefaultServerUrl));
    }
    return Value("server.url", kDefaultServerUrl);
}

std::string ConstantsTool::GeneralBaseUrl() { return Value("general.base_url", kDefaultGeneralBaseUrl); }
std::string ConstantsTool::AppleID() { return Value("store.apple_id"); }
std::string ConstantsTool::StoreIPAddress(bool /*isAppRate*/) { return Value("store.page_url", kDefaultStorePage); }
std::string ConstantsTool::PrivacyServiceUrl() { return Value("legal.terms_url", kDefaultTermsPage); }
std::string ConstantsTool::PrivacyPolicyUrl() { return Value("legal.privacy_url", kDefaultPrivacyPage); }
std::string ConstantsTool::GDPR_PrivacyPolicyUrl() { return Value("legal.ad_privacy_url", kDefaultAdPrivacyPage); }

std::string ConstantsTool::MopubRewardUnits() { return Value("ads.second_network.reward_unit"); }
std::string ConstantsTool::MopubIntersUnits() { return Value("ads.second_network.inters_unit"); }

std::string ConstantsTool::MaxRewardUnits() {
    // Unlike ServerURL, a test build with no test unit does not fall back to the live unit, so
    // test runs do not request live ads by accident. MaxIntersUnits follows the same rule.
    return Value(IsTest() ? "ads.mediation.test_reward_unit" : "ads.mediation.reward_unit");
}

std::string ConstantsTool::MaxIntersUnits() {
    return Value(IsTest() ? "ads.mediation.test_inters_unit" : "ads.mediation.inters_unit");
}

std::string ConstantsTool::AttributionKey() { return Value("keys.attribution"); }
std::string ConstantsTool::PushAppId() { return Value("keys.push_app_id"); }
std::string ConstantsTool::CrashReportId() { return Value("keys.crash_report_id"); }
std::string ConstantsTool::NativeAdKey() { return Value("keys.native_ad"); }

std::string ConstantsTool::KeloCouponKey() { return Value("secrets.coupon_key"); }
std::string ConstantsTool::OfferwallHashKey() { return Value("secrets.offerwall_hash_key"); }
std::string ConstantsTool::AuthKey() { return Value("secrets.auth_key"); }

// Unset means a live build, so test servers and ad units have to be asked for explicitly.
bool ConstantsTool::IsTest() { return Settings().GetBool("build.is_test", false); }
// Debug builds default to on, release builds to off.
bool ConstantsTool::IsDebug() { return Settings().GetBool("build.is_debug", REELHOUSE_DEBUG_LOG != 0); }

std::filesystem::path ConstantsTool::AssetsDir() { return Value("assets.dir", REELHOUSE_ASSETS_DIR); }

}  // namespace game
