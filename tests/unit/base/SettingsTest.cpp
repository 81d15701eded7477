/*
 * Checks how settings are looked up, overridden by the environment, loaded and saved. Values live
 * in one JSON object that dotted keys reach into, and an environment variable named after the key
 * wins over it. The Get calls fall back when a value doesn't fit, while the Find calls throw
 * SettingsError and return an empty optional only for an absent key.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/Settings.h"
#include "support/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using testsupport::LogCapture;
using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(Settings, DottedKeysNameNestedValues) {
    base::Settings settings(
        nlohmann::json::parse(R"({"server":{"url":"http://a","retries":3,"slow":1.5,"tls":true}})"));
    EXPECT_EQ(settings.GetString("server.url", ""), "http://a");
    EXPECT_EQ(settings.GetInt("server.retries", 0), 3);
    EXPECT_EQ(settings.GetDouble("server.slow", 0), 1.5);
    EXPECT_TRUE(settings.GetBool("server.tls", false));
    EXPECT_EQ(settings.GetString("server.missing"), std::nullopt);
    // "server.url" holds text, so there is nothing to step into. The lookup ends as missing
    // instead of throwing.
    EXPECT_EQ(settings.GetString("server.url.deeper"), std::nullopt);
    EXPECT_EQ(settings.GetInt("server.url", 7), 7) << "text that is no number gives the fallback";

    settings.Set("device.model", "Pixel");
    // The merge goes into nested objects: retries changes from 3 to 5 while its sibling url
    // survives.
    settings.Merge({{"server", {{"retries", 5}}}});
    EXPECT_EQ(settings.GetString("device.model", ""), "Pixel");
    EXPECT_EQ(settings.GetInt("server.retries", 0), 5);
    EXPECT_EQ(settings.GetString("server.url", ""), "http://a") << "a merge keeps what it does not name";
}

TEST(Settings, EnvironmentOverridesTheFile) {
    EXPECT_EQ(base::Settings::EnvironmentName("server.url"), "REELHOUSE_SERVER_URL");
    // Dots and dashes both become underscores and letters become upper case, so keys that differ
    // only in those characters share one variable.
    EXPECT_EQ(base::Settings::EnvironmentName("device.time-zone"), "REELHOUSE_DEVICE_TIME_ZONE");

    base::Settings settings(nlohmann::json::parse(R"({"server":{"url":"http://file","retries":3}})"));
    ScopedEnv url("REELHOUSE_SERVER_URL", "http://env");
    ScopedEnv retries("REELHOUSE_SERVER_RETRIES", "9");
    // The file has no audio section, so a variable can also supply a value that the file lacks.
    // "yes" counts as true.
    ScopedEnv flag("REELHOUSE_AUDIO_MUTED", "yes");
    ScopedEnv bad("REELHOUSE_SERVER_PORT", "80x");
    EXPECT_EQ(settings.GetString("server.url", ""), "http://env");
    EXPECT_EQ(settings.GetInt("server.retries", 0), 9);
    EXPECT_TRUE(settings.GetBool("audio.muted", false));
    // "80x" is not taken as 80: a number must use the whole text, otherwise the caller's fallback
    // applies.
    EXPECT_EQ(settings.GetInt("server.port", 8080), 8080);
}

TEST(Settings, EachReaderHasItsOwnEnvironmentPrefix) {
    EXPECT_EQ(base::Settings::EnvironmentName("auth_key", "REELHOUSE_GAMESERVER_"),
              "REELHOUSE_GAMESERVER_AUTH_KEY");
    base::Settings server(nlohmann::json{{"country", "US"}});
    // The prefix replaces the default one for this object, so two readers in one process can use
    // the same key without sharing a variable.
    server.SetEnvironmentPrefix("REELHOUSE_GAMESERVER_");
    ScopedEnv gameVariable("REELHOUSE_COUNTRY", "IN");
    EXPECT_EQ(server.GetString("country", ""), "US") << "another reader's variable does not apply";
    ScopedEnv serverVariable("REELHOUSE_GAMESERVER_COUNTRY", "BR");
    EXPECT_EQ(server.GetString("country", ""), "BR");
}

TEST(Settings, StrictReadsRefuseAValueOfAnotherKind) {
    base::Settings settings(nlohmann::json::parse(
        R"({"name":"x","count":3,"text_count":"4","real":1.5,"flag":true,"list":[1],"empty":null})"));
    EXPECT_EQ(settings.FindText("name"), "x");
    EXPECT_EQ(settings.FindText("absent"), std::nullopt);
    EXPECT_EQ(settings.FindWholeNumber("count"), 3);
    // Text that holds a whole number is accepted, as values from the environment are text too.
    EXPECT_EQ(settings.FindWholeNumber("text_count"), 4);
    EXPECT_EQ(settings.FindWholeNumber("absent"), std::nullopt);
    // A null value is refused like any other wrong kind. Only a key that isn't there gives an
    // empty optional.
    for (const char* key : {"count", "flag", "list", "empty"}) {
        EXPECT_THROW(settings.FindText(key), base::SettingsError) << key;
    }
    for (const char* key : {"name", "real", "flag", "list", "empty"}) {
        EXPECT_THROW(settings.FindWholeNumber(key), base::SettingsError) << key;
    }
    try {
        settings.FindWholeNumber("real");
    } catch (const base::SettingsError& error) {
        EXPECT_NE(std::string(error.what()).find("\"real\""), std::string::npos)
            << "the message names the key";
    }

    ScopedEnv fromEnvironment("REELHOUSE_COUNT", "12");
    // The variable wins over the 3 in the file for strict reads as well.
    EXPECT_EQ(settings.FindWholeNumber("count"), 12);
    ScopedEnv badEnvironment("REELHOUSE_NAME_COUNT", "12x");
    // The key is in no file, yet the malformed variable throws. GetInt would return its fallback
    // here.
    EXPECT_THROW(settings.FindWholeNumber("name_count"), base::SettingsError);
}

TEST(Settings, MissingMalformedAndForeignFiles) {
    TempDir dir;
    base::Settings settings;
    // A missing file is a success with no values, so a first start needs no special handling.
    EXPECT_TRUE(settings.LoadFile(dir.Path() / "absent.json"));
    EXPECT_TRUE(settings.Values().empty());

    // The first text is cut off, while the other two are valid JSON but not objects. All three
    // must fail in the same way.
    for (const char* text : {"{ \"server\": ", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // LoadFile reads it.
        std::ofstream(dir.Path() / "bad.json", std::ios::trunc) << text;
        LogCapture log;
        // Starts with a value so that the check below can tell whether a failed load clears what
        // was there before.
        base::Settings loaded(nlohmann::json{{"stale", 1}});
        EXPECT_FALSE(loaded.LoadFile(dir.Path() / "bad.json"));
        EXPECT_TRUE(loaded.Values().empty());
        EXPECT_TRUE(log.Contains("bad.json"));
    }
}

TEST(Settings, SaveFileWritesAnOwnerOnlyFileThatLoadsBack) {
    TempDir dir;
    base::Settings settings;
    settings.Set("server.url", "http://127.0.0.1:1");
    settings.Set("device.notch", true);
    std::filesystem::path file = dir.Path() / "settings.json";
    ASSERT_TRUE(settings.SaveFile(file));
    EXPECT_EQ(testsupport::PermissionBits(file), 0600u);

    base::Settings loaded;
    ASSERT_TRUE(loaded.LoadFile(file));
    // Comparing all values covers the text and the boolean, and shows that nested keys keep their
    // structure through the file.
    EXPECT_EQ(loaded.Values(), settings.Values());
    EXPECT_FALSE(settings.SaveFile(dir.Path() / "no" / "such" / "folder.json"));

    base::Settings other;
    other.Set("server.url", "http://other");
    EXPECT_FALSE(other.SaveFile(file, base::IfExists::Fail)) << "an existing file is kept";
    // Loading again shows that the refused save left the first contents intact, not merely that it
    // returned false.
    ASSERT_TRUE(loaded.LoadFile(file));
    EXPECT_EQ(loaded.Values(), settings.Values());
}

}  // namespace
