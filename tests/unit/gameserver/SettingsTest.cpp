/*
 * Checks how ServerSettings creates its file, adds keys, takes overrides and refuses bad values.
 * The first test looks at the file in the fixture server's data folder; the others write a file
 * into a temporary folder and call LoadOrCreate on it directly. In the value tests the file and
 * the environment must both be set before Load, because Load is where they are combined:
 * environment first, then file, then default.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "gameserver/Settings.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using ServerSettingsFile = ServerFixture;

TEST_F(ServerSettingsFile, IsCreatedPrivateWithARandomSecret) {
    auto path = ServerSettings::FileIn(dataDir_);
    auto perms = std::filesystem::status(path).permissions();
    // The mask drops the owner's bits, so a single permission bit left for the group or for others
    // fails the check.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_TRUE(ServerSettings::IsValidAuthKey(server_->AuthKey()));
}

TEST(GeneralSettings, KeysAreAddedOnceToAnOlderSettingsFile) {
    testsupport::TempDir folder;
    const auto& dir = folder.Path();
    const std::string secret(32, 'k');
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadOrCreate opens the same file.
    std::ofstream(ServerSettings::FileIn(dir)) << json{{"auth_key", secret}}.dump();

    // The first load has to generate the two missing keys and write them back. If it kept them in
    // memory alone, the second load would generate new ones and the comparisons below would fail.
    auto first = ServerSettings::LoadOrCreate(dir);
    auto second = ServerSettings::LoadOrCreate(dir);
    EXPECT_EQ(first.authKey, secret);
    EXPECT_TRUE(ServerSettings::IsValidKey(first.generalAppKey, 16));
    EXPECT_TRUE(ServerSettings::IsValidKey(first.generalSecretKey, 32));
    EXPECT_EQ(second.generalAppKey, first.generalAppKey);
    EXPECT_EQ(second.generalSecretKey, first.generalSecretKey);
    struct stat info {};
    ASSERT_EQ(::stat(ServerSettings::FileIn(dir).c_str(), &info), 0);
    // The mask removes the file type bits from st_mode. The test wrote this file with a plain
    // ofstream, typically 0644 under a umask of 022, so 0600 shows that the load tightened the
    // mode.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A key that is present but invalid must stop the load instead of being replaced like a
    // missing one. "short" has 5 characters where the app key takes 16; the other two values are
    // valid, so nothing else can cause the refusal.
    std::ofstream(ServerSettings::FileIn(dir), std::ios::trunc)
        << json{{"auth_key", secret}, {"general_app_key", "short"}, {"general_secret_key", secret}}.dump();
    EXPECT_THROW(ServerSettings::LoadOrCreate(dir), std::runtime_error);
}

// A settings file of our own in a fresh folder.
class ServerSettingsValues : public ::testing::Test {
protected:
    // Replaces the whole file, so keys from an earlier Write do not linger, and closes it before
    // returning so that Load sees the full text.
    void Write(const json& values) {
        std::ofstream(ServerSettings::FileIn(dir_.Path()), std::ios::trunc) << values.dump();
    }
    ServerSettings Load() { return ServerSettings::LoadOrCreate(dir_.Path()); }

    const std::string secret_ = std::string(32, 'k');
    const std::string appKey_ = std::string(16, 'a');
    testsupport::TempDir dir_;
};

TEST_F(ServerSettingsValues, TheEnvironmentOverridesTheFile) {
    Write({{"auth_key", secret_},
           {"general_app_key", appKey_},
           {"general_secret_key", secret_},
           {"token_lifetime_seconds", 3600},
           {"country", "US"}});
    // These are named objects so that they live until the end of the test; a temporary would be
    // gone before Load runs.
    testsupport::ScopedEnv lifetime("REELHOUSE_GAMESERVER_TOKEN_LIFETIME_SECONDS", "60");
    testsupport::ScopedEnv country("REELHOUSE_GAMESERVER_COUNTRY", "BR");
    // The name without GAMESERVER must have no effect on this server: the country below is BR, not
    // IN.
    testsupport::ScopedEnv gameCountry("REELHOUSE_COUNTRY", "IN");
    ServerSettings settings = Load();
    EXPECT_EQ(settings.tokenLifetimeSeconds, 60);
    EXPECT_EQ(settings.country, "BR");
    EXPECT_EQ(settings.authKey, secret_);
    EXPECT_EQ(settings.timestampWindowSeconds, 26 * 3600) << "a key in neither keeps its default";
    EXPECT_EQ(settings.sqliteSynchronous, "normal");
}

TEST_F(ServerSettingsValues, CommitsThatSurviveAPowerLossAreAChoiceOfTheOperator) {
    Write({{"auth_key", secret_}, {"general_app_key", appKey_}, {"general_secret_key", secret_}});
    // The file has no sqlite_synchronous key, and the default is "normal" as the test above shows,
    // so "full" can only come from the environment.
    testsupport::ScopedEnv full("REELHOUSE_GAMESERVER_SQLITE_SYNCHRONOUS", "full");
    EXPECT_EQ(Load().sqliteSynchronous, "full");
}

// One way to spoil a valid setup, through the file, the environment or both.
struct BadValue {
    const char* name;
    json values;  // on top of a valid file
    std::optional<std::pair<std::string, std::string>> environment;
    const char* named;  // what the message must name
};

TEST_F(ServerSettingsValues, ABadValueStopsTheStartWithAPlainMessage) {
    const BadValue cases[] = {
        {"auth key of another kind", {{"auth_key", 5}}, std::nullopt, "auth_key"},
        {"short auth key", {{"auth_key", "short"}}, std::nullopt, "auth_key"},
        {"lifetime as a word", {{"token_lifetime_seconds", "soon"}}, std::nullopt, "token_lifetime_seconds"},
        {"lifetime with a fraction",
         {{"token_lifetime_seconds", 1.5}},
         std::nullopt,
         "token_lifetime_seconds"},
        {"empty body limit", {{"max_body_bytes", 0}}, std::nullopt, "positive"},
        {"negative window", {{"timestamp_window_seconds", -5}}, std::nullopt, "positive"},
        {"country of another kind", {{"country", json::array()}}, std::nullopt, "country"},
        {"sync of an unknown kind", {{"sqlite_synchronous", "off"}}, std::nullopt, "sqlite_synchronous"},
        {"sync set to off from the environment", json::object(),
         std::make_pair("REELHOUSE_GAMESERVER_SQLITE_SYNCHRONOUS", "off"), "sqlite_synchronous"},
        {"environment not a number", json::object(),
         std::make_pair("REELHOUSE_GAMESERVER_REPLAY_KEEP_SECONDS", "abc"), "replay_keep_seconds"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.name);
        json values = {{"auth_key", secret_}, {"general_app_key", appKey_}, {"general_secret_key", secret_}};
        // update overwrites keys of the same name and adds the others. {"auth_key", 5} replaces
        // the valid secret, while an empty object leaves the file valid, so only the environment
        // is at fault.
        values.update(c.values);
        Write(values);
        // Declared outside the if so that the variable is still set when Load runs; it is
        // destroyed at the end of each pass and does not reach the next case.
        std::optional<testsupport::ScopedEnv> environment;
        if (c.environment)
            environment.emplace(c.environment->first, c.environment->second);
        try {
            Load();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "the settings were accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace gameserver::test
