/*
 * Checks how device facts are put together from the environment, the settings and an id file in
 * the data folder, and how the advertising id is requested. Most tests load a new device through a
 * helper and inspect the resulting facts; loading twice from one folder stands for two launches.
 * Requests answer at once without an engine, and after a number of frames with one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/SimulatedEngine.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;
using testsupport::ScopedEnv;
using testsupport::TempDir;

// Loads a new device and returns its facts by value, as the device ends with the call. The default
// argument is a null JSON value, which leaves the "device" setting unset so that host defaults
// show through.
engine::DeviceFacts LoadFacts(const std::filesystem::path& dataDir, const nlohmann::json& device = {}) {
    engine::Device subject;
    engine::Settings settings;
    if (!device.is_null()) {
        settings.Set("device", device);
    }
    subject.Load(dataDir, settings);
    return subject.Facts();
}

TEST(Device, LanguageAndLocaleComeFromTheEnvironment) {
    struct Case {
        std::optional<std::string> lcAll, lang;
        const char* language;
        const char* locale;
    };
    // The encoding after the dot and the modifier after the @ are dropped, and the underscore
    // becomes a hyphen: "hi_IN.UTF-8@devanagari" gives "hi-IN". A language without a known name
    // still keeps its locale. LC_ALL wins over LANG, but an empty LC_ALL counts as unset.
    const Case cases[] = {
        {std::nullopt, "en_US.UTF-8", "English", "en-US"},
        {std::nullopt, "id_ID.UTF-8", "Indonesian", "id-ID"},
        {std::nullopt, "pt_BR", "Portuguese", "pt-BR"},
        {std::nullopt, "hi_IN.UTF-8@devanagari", "Hindi", "hi-IN"},
        {std::nullopt, "fr_FR.UTF-8", "Unknown", "fr-FR"},
        {std::nullopt, "C", "Unknown", "und"},
        {"id_ID.UTF-8", "en_US.UTF-8", "Indonesian", "id-ID"},
        {"", "pt_PT", "Portuguese", "pt-PT"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lcAll.value_or("-") + " / " + c.lang.value_or("-"));
        // Both variables are put in place before the load, so the machine's own locale does not
        // decide the result.
        ScopedEnv lcAll("LC_ALL", c.lcAll);
        ScopedEnv lang("LANG", c.lang);
        engine::DeviceFacts facts = LoadFacts(dir.Path());
        EXPECT_EQ(facts.systemLanguage, c.language);
        EXPECT_EQ(facts.locale, c.locale);
    }
}

TEST(Device, TimeZoneComesFromTz) {
    TempDir dir;
    // The second form is a path with a leading colon; the part up to and including "zoneinfo/" is
    // removed to leave the zone name.
    const std::pair<const char*, const char*> cases[] = {
        {"Asia/Jakarta", "Asia/Jakarta"}, {":/usr/share/zoneinfo/America/Sao_Paulo", "America/Sao_Paulo"}};
    for (const auto& [tz, zone] : cases) {
        ScopedEnv env("TZ", tz);
        EXPECT_EQ(LoadFacts(dir.Path()).timeZone, zone);
    }
}

TEST(Device, HostDefaultsAndSettingsOverrides) {
    TempDir dir;
    engine::DeviceFacts host = LoadFacts(dir.Path());
    EXPECT_EQ(host.packageId, "com.reelhouse.game");
    EXPECT_EQ(host.platform, "Android");
    EXPECT_TRUE(host.model.starts_with("Desktop")) << host.model;
    EXPECT_FALSE(host.osText.empty());
    // Loading alone does not fill this in; it stays empty until an id has been requested and
    // delivered.
    EXPECT_TRUE(host.advertisingId.empty());

    // Uses the folder of the load above, which already holds a generated id, so "fixed-id" also
    // shows that a setting wins over the stored one.
    engine::DeviceFacts posed = LoadFacts(dir.Path(), {{"model", "SM-A105F"},
                                                       {"os", "Android OS 5.0 / API-21"},
                                                       {"language", "Indonesian"},
                                                       {"locale", "id-ID"},
                                                       {"time_zone", "Asia/Jakarta"},
                                                       {"unique_id", "fixed-id"},
                                                       {"package_id", "com.example.other"},
                                                       {"info", "notched model"},
                                                       {"advertising_allowed", false},
                                                       {"advertising_delay_frames", 7},
                                                       {"network_available", false},
                                                       {"notch", true}});
    EXPECT_EQ(posed.model, "SM-A105F");
    EXPECT_EQ(posed.osText, "Android OS 5.0 / API-21");
    EXPECT_EQ(posed.systemLanguage, "Indonesian");
    EXPECT_EQ(posed.locale, "id-ID");
    EXPECT_EQ(posed.timeZone, "Asia/Jakarta");
    EXPECT_EQ(posed.uniqueId, "fixed-id");
    EXPECT_EQ(posed.packageId, "com.example.other");
    EXPECT_EQ(posed.deviceInfo, "notched model");
    EXPECT_FALSE(posed.advertisingAllowed);
    EXPECT_EQ(posed.advertisingDelayFrames, 7);
    EXPECT_FALSE(posed.networkAvailable);
    EXPECT_TRUE(posed.notch);
}

TEST(Device, UniqueIdIsMadeOnceForEachDataFolder) {
    TempDir dir;
    // The subfolder does not exist yet; loading creates it together with the id file.
    std::string first = LoadFacts(dir.Path() / "a").uniqueId;
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(LoadFacts(dir.Path() / "a").uniqueId, first);
    // Only the owner may read or write the id file.
    EXPECT_EQ(testsupport::PermissionBits(dir.Path() / "a" / "device_id"), 0600u);
    EXPECT_NE(LoadFacts(dir.Path() / "b").uniqueId, first);

    // Replaces the stored id with text of the wrong form. The log capture starts after this and
    // before the next load, which must mention the file.
    std::ofstream(dir.Path() / "a" / "device_id", std::ios::trunc) << "not an id";
    LogCapture log;
    std::string remade = LoadFacts(dir.Path() / "a").uniqueId;
    EXPECT_EQ(remade.size(), 32u);
    EXPECT_TRUE(log.Contains("device_id"));
    // The new id was written back, otherwise this load would make yet another one.
    EXPECT_EQ(LoadFacts(dir.Path() / "a").uniqueId, remade);
}

TEST(Device, AdvertisingIdIsStableAndCanBeRefused) {
    TempDir dir;
    // Acts as one launch: a new device on the same folder makes one request. Returns whether the
    // request was accepted, together with the answer.
    auto ask = [&](const nlohmann::json& device) {
        engine::Device subject;
        engine::Settings settings;
        settings.Set("device", device.is_null() ? nlohmann::json::object() : device);
        subject.Load(dir.Path(), settings);
        // The outer optional tells whether the callback ran, the inner one whether it brought an
        // id. A refusal is therefore a filled outer value around an empty inner one.
        std::optional<std::optional<std::string>> answer;
        bool asked = subject.RequestAdvertisingId([&](std::optional<std::string> id) { answer = id; });
        return std::make_pair(asked, answer);
    };
    auto [asked, first] = ask({});
    ASSERT_TRUE(asked);
    ASSERT_TRUE(first.has_value()) << "without an engine the answer comes at once";
    ASSERT_TRUE(first->has_value());
    // The length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(first->value().size(), 36u);
    EXPECT_EQ(ask({}).second, first) << "the same id on every launch";
    EXPECT_EQ(ask({{"advertising_id", "38400000-8cf0-11bd-b23e-10b96e40000d"}}).second,
              std::optional<std::optional<std::string>>("38400000-8cf0-11bd-b23e-10b96e40000d"));
    auto [refusedAsked, refused] = ask({{"advertising_answer", "refuse"}});
    EXPECT_TRUE(refusedAsked);
    ASSERT_TRUE(refused.has_value()) << "a refusal is an answer too";
    EXPECT_EQ(*refused, std::nullopt);
    // When advertising is not allowed the request itself is turned down and the callback does not
    // run, unlike the refusal above.
    auto [allowed, none] = ask({{"advertising_allowed", false}});
    EXPECT_FALSE(allowed);
    EXPECT_FALSE(none.has_value());
}

TEST(Device, AdvertisingIdArrivesAfterTheConfiguredFrames) {
    TempDir dir;
    // Has to exist before the request, since without an engine the answer would come immediately.
    engine::Engine engine(testsupport::SimulatedOptions());
    engine::Device device;
    engine::Settings settings;
    // Dotted keys reach into the same "device" object that the other tests set as a whole.
    settings.Set("device.advertising_delay_frames", 3);
    settings.Set("device.advertising_id", "ad-id");
    device.Load(dir.Path(), settings);
    std::optional<std::string> answer;
    ASSERT_TRUE(device.RequestAdvertisingId([&](std::optional<std::string> id) { answer = id; }));
    // With a delay of 3, two frames leave both the callback and the facts untouched; the third
    // delivers the id to both.
    engine.RunFrames(2);
    EXPECT_FALSE(answer.has_value());
    EXPECT_TRUE(device.Facts().advertisingId.empty());
    engine.RunFrames(1);
    EXPECT_EQ(answer, "ad-id");
    EXPECT_EQ(device.Facts().advertisingId, "ad-id");
}

}  // namespace
