// The rules on a small made-up tree: each forbidden include is caught with
// the file, the line and the include named, and what is allowed passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layering/IncludeScan.h"
#include "layering/LayerRules.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

// Every rule's messages for the tree of `files` (path, text).
std::vector<std::string> AllViolations(const std::vector<std::pair<std::string, std::string>>& files) {
    // The tree is local to the call, so each case scans just the files it wrote.
    testsupport::TempDir tree;
    for (const auto& [path, text] : files) {
        tree.Write(path, text);
    }
    // The folder list is the one the check of the real source tree uses, so a folder dropped from
    // CheckedFolders makes the cases below it fail here for want of a message.
    const auto includes = layering::ScanIncludes(tree.Path(), layering::CheckedFolders());
    std::vector<std::string> messages;
    // Messages come grouped by rule, and within a rule in the order of the scan. An include that
    // two rules forbid appears twice.
    for (const auto& rule : layering::ProjectRules()) {
        const auto found = layering::Violations(rule, includes);
        messages.insert(messages.end(), found.begin(), found.end());
    }
    return messages;
}

// One row of the table below. The pointers are to string literals, which outlive the tests, so
// rows can be copied freely.
struct BadInclude {
    const char* name;
    const char* file;
    const char* include;  // the whole #include line
    const char* message;  // what the one violation says
};

class ForbiddenIncludes : public ::testing::TestWithParam<BadInclude> {};

TEST_P(ForbiddenIncludes, AreNamedWithFileLineAndInclude) {
    const auto& c = GetParam();
    const auto messages = AllViolations({{c.file, std::string("// a file\n") + c.include + "\n"}});
    // The count must be exactly one: a second message would mean that two rules or two patterns
    // caught the same include. It is an ASSERT because front() on an empty vector is undefined.
    ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
    // messages.front() is a std::string, so this compares the text and not the pointer. The
    // wording of Violations and of the rule table is thereby fixed: changing either means changing
    // the rows below.
    EXPECT_EQ(messages.front(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ForbiddenIncludes,
    ::testing::Values(
        BadInclude{
            "GameIncludesTheServer", "game/ui/TopUI.cpp", "#include \"gameserver/GameServer.h\"",
            "game/ui/TopUI.cpp:2 includes \"gameserver/GameServer.h\": game/ must not include the reference "
            "server (gameserver/)"},
        BadInclude{
            "GameIncludesADesktopStandIn", "game/core/KLUtils.cpp", "#include \"platform/desktop/Ads.h\"",
            "game/core/KLUtils.cpp:2 includes \"platform/desktop/Ads.h\": game/ must not include a desktop "
            "stand-in (platform/desktop/)"},
        BadInclude{"GameIncludesSdl", "game/audio/Sound.cpp", "#include <SDL.h>",
                   "game/audio/Sound.cpp:2 includes <SDL.h>: game/ must not include SDL"},
        BadInclude{"GameIncludesSdlMixer", "game/audio/Sound.h", "#include <SDL2/SDL_mixer.h>",
                   "game/audio/Sound.h:2 includes <SDL2/SDL_mixer.h>: game/ must not include SDL"},
        BadInclude{"GameIncludesCurl", "game/server/Api.cpp", "#include <curl/curl.h>",
                   "game/server/Api.cpp:2 includes <curl/curl.h>: game/ must not include curl"},
        BadInclude{"GameIncludesSqlite", "game/core/Data.cpp", "#  include <sqlite3.h>",
                   "game/core/Data.cpp:2 includes <sqlite3.h>: game/ must not include SQLite"},
        BadInclude{"GameIncludesOpenSsl", "game/core/Sign.cpp", "#include <openssl/sha.h>",
                   "game/core/Sign.cpp:2 includes <openssl/sha.h>: game/ must not include OpenSSL"},
        BadInclude{
            "EngineIncludesTheGame", "engine/ui/Text.cpp", "#include \"game/i18n/Fonts.h\"",
            "engine/ui/Text.cpp:2 includes \"game/i18n/Fonts.h\": engine/ must not include the game (game/)"},
        BadInclude{"EngineIncludesThePlatform", "engine/Device.cpp", "#include \"platform/DeviceLibrary.h\"",
                   "engine/Device.cpp:2 includes \"platform/DeviceLibrary.h\": engine/ must not include the "
                   "platform "
                   "stand-ins (platform/)"},
        BadInclude{"PlatformIncludesTheGame", "platform/PushStandIn.cpp", "#include \"game/core/GameData.h\"",
                   "platform/PushStandIn.cpp:2 includes \"game/core/GameData.h\": platform/ must not include "
                   "the game "
                   "(game/)"},
        BadInclude{
            "ServerIncludesBullet", "gameserver/Dice.cpp", "#include <btBulletDynamicsCommon.h>",
            "gameserver/Dice.cpp:2 includes <btBulletDynamicsCommon.h>: gameserver/ must not include Bullet"},
        BadInclude{"PlatformIncludesBulletByFolder", "platform/Shake.cpp",
                   "#include <bullet/LinearMath/btVector3.h>",
                   "platform/Shake.cpp:2 includes <bullet/LinearMath/btVector3.h>: platform/ must not "
                   "include Bullet"},
        BadInclude{
            "EngineIncludesAsio", "engine/Http.cpp", "#include <boost/asio.hpp>",
            "engine/Http.cpp:2 includes <boost/asio.hpp>: engine/ must not include Boost (the server's HTTP "
            "library, Beast over Asio)"},
        BadInclude{
            "PlatformIncludesBeast", "platform/Web.cpp", "#include <boost/beast/http.hpp>",
            "platform/Web.cpp:2 includes <boost/beast/http.hpp>: platform/ must not include Boost (the "
            "server's HTTP library, Beast over Asio)"},
        BadInclude{
            "GameIncludesAnyOtherPartOfBoost", "game/core/Odds.h", "#include <boost/optional.hpp>",
            "game/core/Odds.h:2 includes <boost/optional.hpp>: game/ must not include Boost (the server's "
            "HTTP library, Beast over Asio)"},
        BadInclude{
            "BaseIncludesBoost", "base/Net.h", "#include <boost/asio/ip/tcp.hpp>",
            "base/Net.h:2 includes <boost/asio/ip/tcp.hpp>: base/ must not include Boost (the server's HTTP "
            "library, Beast over Asio)"},
        BadInclude{"BaseIncludesTheDatabaseClient", "base/Store.h", "#include <pqxx/pqxx>",
                   "base/Store.h:2 includes <pqxx/pqxx>: base/ must not include the server's database client "
                   "(libpq, libpqxx)"},
        BadInclude{
            "EngineIncludesLibpq", "engine/Store.cpp", "#include <postgresql/libpq-fe.h>",
            "engine/Store.cpp:2 includes <postgresql/libpq-fe.h>: engine/ must not include the server's "
            "database client (libpq, libpqxx)"},
        BadInclude{"BaseIncludesTheEngine", "base/Record.h", "#include \"engine/Log.h\"",
                   "base/Record.h:2 includes \"engine/Log.h\": base/ must not include the engine (engine/)"},
        BadInclude{
            "BaseIncludesTheServer", "base/RecordJson.h", "#include \"gameserver/Records.h\"",
            "base/RecordJson.h:2 includes \"gameserver/Records.h\": base/ must not include the reference "
            "server (gameserver/)"},
        BadInclude{
            "RelativeIncludeIsFollowed", "engine/ui/Button.cpp", "#include \"../../game/ui/TopUI.h\"",
            "engine/ui/Button.cpp:2 includes \"../../game/ui/TopUI.h\": engine/ must not include the game "
            "(game/)"}),
    testsupport::NameField{});

// The other side of the table: includes that look close to a forbidden one but are allowed where
// they stand.
TEST(LayerRules, WhatTheLayersMayIncludePasses) {
    // The same header can pass or fail by the layer of its file: sqlite3.h is fine below engine/
    // and gameserver/ but forbidden below game/. Likewise game/ may reach
    // platform/DeviceLibrary.h, since its rule names only platform/desktop/. The last file tests
    // the ends of the patterns: "platform/desktopish.h" lacks the slash after "desktop",
    // "curlish.h" lacks the one after "curl", and "btn/Button.h" has a small letter after "bt".
    const auto messages = AllViolations({
        {"base/Record.h", "#include <nlohmann/json.hpp>\n#include <string>\n"},
        {"engine/Prefs.cpp",
         "#include \"engine/Prefs.h\"\n#include <sqlite3.h>\n#include <SDL.h>\n"
         "#include <curl/curl.h>\n#include <openssl/sha.h>\n#include \"base/Record.h\"\n"},
        {"engine/Physics.cpp", "#include <btBulletDynamicsCommon.h>\n"},
        {"platform/PushStandIn.cpp", "#include \"engine/Log.h\"\n#include <SDL.h>\n"},
        {"game/core/GameData.cpp",
         "#include \"engine/Prefs.h\"\n#include \"platform/DeviceLibrary.h\"\n"
         "#include \"game/core/GameData.h\"\n#include <nlohmann/json.hpp>\n"},
        {"gameserver/Server.cpp",
         "#include <boost/beast/http.hpp>\n#include <boost/asio/ssl.hpp>\n#include <sqlite3.h>\n"
         "#include <pqxx/pqxx>\n"
         "#include \"base/Record.h\"\n#include \"engine/Log.h\"\n"},
        // Names that only start like a forbidden folder or library.
        {"game/ui/Top.cpp",
         "#include \"gameserverless/X.h\"\n#include \"platform/desktopish.h\"\n"
         "#include <curlish.h>\n#include \"btn/Button.h\"\n"},
    });
    // Printing the whole list shows which include was wrongly caught, as the tree holds many.
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
}

// These folders are left out twice over: CheckedFolders does not list them, so they are not asked
// for in the scan, and no rule names them as a layer. Adding one to CheckedFolders alone would
// therefore still give no messages.
TEST(LayerRules, TheProgramsTheTestsAndTheBenchmarksMayIncludeAnything) {
    const auto messages = AllViolations({
        {"app/reelhouse/main.cpp", "#include \"gameserver/GameServer.h\"\n#include <SDL.h>\n"},
        {"tests/unit/engine/HttpTest.cpp", "#include <httplib.h>\n#include \"game/core/GameData.h\"\n"},
        {"bench/bench_server.cpp",
         "#include \"gameserver/GameServer.h\"\n#include <btBulletDynamicsCommon.h>\n"},
    });
    EXPECT_TRUE(messages.empty()) << ::testing::PrintToString(messages);
}

// Rules match targets from the root, so "Button.h" written in engine/ui/ has to become
// engine/ui/Button.h. Otherwise a file could reach a forbidden folder by a relative path without
// matching its pattern.
TEST(IncludeScan, AQuotedIncludeBesideTheFileNamesItsPathFromTheRoot) {
    testsupport::TempDir tree;
    tree.Write("engine/ui/Button.h", "");
    // Button.h exists beside this file, whereas engine/Log.h is nowhere in the tree and is still
    // expected as a path from the root.
    tree.Write("engine/ui/Button.cpp",
               "#include \"Button.h\"\n#include \"engine/Log.h\"\n#include <vector>\n");
    const auto includes = layering::ScanIncludes(tree.Path(), {"engine"});
    // Button.h is empty and adds nothing, so the three includes are all from Button.cpp. The
    // ASSERT guards the indexing that follows.
    ASSERT_EQ(includes.size(), 3u);
    EXPECT_EQ(includes[0].file, "engine/ui/Button.cpp");
    EXPECT_EQ(includes[0].target, "engine/ui/Button.h");
    EXPECT_EQ(includes[1].target, "engine/Log.h");
    // Lines count from 1, and the includes come in the order of the file.
    EXPECT_EQ(includes[2].line, 3);
    EXPECT_EQ(includes[2].target, "vector");
}

// The same include stands in three files, so the extension alone decides which of them counts.
TEST(IncludeScan, OnlySourceFilesAreRead) {
    testsupport::TempDir tree;
    tree.Write("game/README.md", "#include <SDL.h>\n");
    tree.Write("game/CMakeLists.txt", "#include <SDL.h>\n");
    tree.Write("game/ui/Top.inl", "#include <SDL.h>\n");
    // The second folder does not exist: the scan must pass over it and still return what the first
    // one holds.
    const auto includes = layering::ScanIncludes(tree.Path(), {"game", "nothing_here"});
    // One result means that neither the .md nor the .txt file was read, and that .inl counts as
    // source.
    ASSERT_EQ(includes.size(), 1u);
    EXPECT_EQ(includes[0].file, "game/ui/Top.inl");
}

}  // namespace
