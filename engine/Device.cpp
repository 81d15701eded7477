/*
 * Gathers facts about the host, lays settings over them and supplies two ids that persist as small
 * files in the data folder. Load comes before an id request, because it also sets the folder and
 * the configured answers the request relies on. StoredId serves both ids, with the validity test
 * and the maker passed in as function pointers.
 */
#include "engine/Device.h"

#include <algorithm>

#include "base/Crypto.h"
#include "base/FileUtil.h"
#include "engine/Engine.h"
#include "engine/HostInfo.h"
#include "engine/Log.h"
#include "engine/Settings.h"

namespace engine {
namespace {

constexpr const char* kUniqueIdFile = "device_id";
constexpr const char* kAdvertisingIdFile = "advertising_id";

bool IsLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A random id in the usual advertising-id form, 8-4-4-4-12 hex digits (version 4).
std::string RandomUuid() {
    // 16 bytes give 32 digits. Index 12 opens the third group and holds the version; index 16
    // opens the fourth and holds the variant.
    std::string hex = base::crypto::RandomHex(16);
    hex[12] = '4';
    // The character code modulo 4 picks the variant digit: '0' is 48 and gives '8', 'a' is 97 and
    // gives '9'.
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
           "-" + hex.substr(20);
}

bool IsUuid(const std::string& text) {
    if (text.size() != 36) {
        return false;
    }
    // If 36 characters shrink to 32 hex digits, exactly four dashes were removed; the four
    // position tests then prove where they stood. Upper-case digits are refused.
    std::string digits = text;
    digits.erase(std::remove(digits.begin(), digits.end(), '-'), digits.end());
    return IsLowerHex(digits, 32) && text[8] == '-' && text[13] == '-' && text[18] == '-' && text[23] == '-';
}

// The id kept in dataDir/name, made once. Without a usable folder the id lasts for this run only.
std::string StoredId(const std::filesystem::path& dataDir, const char* name,
                     bool (*valid)(const std::string&), std::string (*make)()) {
    std::filesystem::path file = dataDir / name;
    // An empty dataDir is not read, since the bare file name would then resolve against the
    // working directory.
    std::optional<std::string> stored = dataDir.empty() ? std::nullopt : base::ReadWholeFile(file);
    if (stored) {
        // The file is written with a trailing newline, so the text is cut at the first line break
        // before the check. Without a break the search gives npos and the whole text is kept.
        std::string id = stored->substr(0, stored->find_first_of("\r\n"));
        if (valid(id)) {
            return id;
        }
        Log::Error(">>>>>device: " + file.string() + " holds no valid id; making a new one");
    }
    std::string id = make();
    // The error_code overload reports a folder failure without throwing, so the caller still gets
    // an id.
    std::error_code error;
    bool kept = false;
    if (!dataDir.empty()) {
        std::filesystem::create_directories(dataDir, error);
        kept = !error && base::WriteFileAtomically(file, id + "\n", 0600);
    }
    if (!kept) {
        Log::Error(">>>>>device: cannot keep " + std::string(name) + " in " + dataDir.string() +
                   "; it lasts for this run only");
    }
    return id;
}

// The field's current value goes in as the fallback, so an absent key leaves the host's fact in
// place.
void Override(const Settings& settings, const char* key, std::string& field) {
    field = settings.GetString(std::string("device.") + key, field);
}

}  // namespace

Device& Device::Shared() {
    static Device shared;
    return shared;
}

void Device::Load(const std::filesystem::path& dataDir, const Settings& settings) {
    dataDir_ = dataDir;
    // Starting from fresh facts means a repeated Load carries nothing over, not even an
    // advertising id answered earlier.
    facts_ = DeviceFacts{};
    facts_.model = host::Model();
    facts_.osText = host::OsText();
    host::Language language = host::SystemLanguage();
    facts_.systemLanguage = language.name;
    facts_.locale = language.locale;
    facts_.timeZone = host::TimeZone();
    facts_.uniqueId = StoredId(
        dataDir, kUniqueIdFile, [](const std::string& id) { return IsLowerHex(id, 32); },
        [] { return base::crypto::RandomHex(16); });
    facts_.packageId = "com.reelhouse.game";
    facts_.platform = "Android";
    // Copied before the overrides run: setting device.model alone leaves deviceInfo at the host's
    // model.
    facts_.deviceInfo = facts_.model;

    Override(settings, "model", facts_.model);
    Override(settings, "os", facts_.osText);
    Override(settings, "language", facts_.systemLanguage);
    Override(settings, "locale", facts_.locale);
    Override(settings, "time_zone", facts_.timeZone);
    Override(settings, "unique_id", facts_.uniqueId);
    Override(settings, "package_id", facts_.packageId);
    Override(settings, "platform", facts_.platform);
    Override(settings, "info", facts_.deviceInfo);
    facts_.advertisingAllowed = settings.GetBool("device.advertising_allowed", facts_.advertisingAllowed);
    // Clamped while still a long long, so the cast to int cannot overflow: -5 becomes 0 and
    // 5000000 becomes 100000.
    facts_.advertisingDelayFrames = static_cast<int>(std::clamp(
        settings.GetInt("device.advertising_delay_frames", facts_.advertisingDelayFrames), 0LL, 100000LL));
    facts_.networkAvailable = settings.GetBool("device.network_available", facts_.networkAvailable);
    facts_.notch = settings.GetBool("device.notch", facts_.notch);
    configuredAdvertisingId_ = settings.GetString("device.advertising_id", "");
    refuseAdvertisingId_ = settings.GetString("device.advertising_answer", "") == "refuse";
}

// Tries the configured id, then the one already answered, then the file, so the disk is used only
// when the first two are empty. The result is remembered by the request's callback, not here.
std::string Device::AdvertisingId() {
    if (!configuredAdvertisingId_.empty()) {
        return configuredAdvertisingId_;
    }
    if (!facts_.advertisingId.empty()) {
        return facts_.advertisingId;  // known since an earlier answer
    }
    return StoredId(dataDir_, kAdvertisingIdFile, IsUuid, RandomUuid);
}

bool Device::RequestAdvertisingId(std::function<void(std::optional<std::string>)> answer) {
    if (!facts_.advertisingAllowed) {
        return false;
    }
    // Refusal is tested when the answer is delivered, so a Load between request and answer still
    // counts.
    auto deliver = [this, answer = std::move(answer)] {
        if (refuseAdvertisingId_) {
            answer(std::nullopt);
            return;
        }
        facts_.advertisingId = AdvertisingId();
        answer(facts_.advertisingId);
    };
    if (Engine* engine = Engine::Current()) {
        // A configured delay of 0 is raised to 1 frame, so with an engine running the answer comes
        // after this call has returned.
        engine->Timer().AfterFrames(std::max(1, facts_.advertisingDelayFrames), std::move(deliver));
    } else {
        deliver();
    }
    return true;
}

}  // namespace engine
