#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "gameserver/Settings.h"
#include "support/TempDir.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using ServerSettingsFile = ServerFixture;

TEST_F(ServerSettingsFile, IsCreatedPrivateWithARandomSecret) {
    auto path = ServerSettings::FileIn(dataDir_);
    auto perms = std::filesystem::status(path).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    EXPECT_TRUE(ServerSettings::IsValidAuthKey(server_->AuthKey()));
}

TEST(GeneralSettings, KeysAreAddedOnceToAnOlderSettingsFile) {
    testsupport::TempDir folder;
    const auto& dir = folder.Path();
    const std::string secret(32, 'k');
    std::ofstream(ServerSettings::FileIn(dir)) << json{{"auth_key", secret}}.dump();

    auto first = ServerSettings::LoadOrCreate(dir);
    auto second = ServerSettings::LoadOrCreate(dir);
    EXPECT_EQ(first.authKey, secret);
    EXPECT_TRUE(ServerSettings::IsValidKey(first.generalAppKey, 16));
    EXPECT_TRUE(ServerSettings::IsValidKey(first.generalSecretKey, 32));
    EXPECT_EQ(second.generalAppKey, first.generalAppKey);
    EXPECT_EQ(second.generalSecretKey, first.generalSecretKey);
    struct stat info {};
    ASSERT_EQ(::stat(ServerSettings::FileIn(dir).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    std::ofstream(ServerSettings::FileIn(dir), std::ios::trunc)
        << json{{"auth_key", secret}, {"general_app_key", "short"}, {"general_secret_key", secret}}.dump();
    EXPECT_THROW(ServerSettings::LoadOrCreate(dir), std::runtime_error);
}

}  // namespace
}  // namespace gameserver::test
