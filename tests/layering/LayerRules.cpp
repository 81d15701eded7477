/*
 * Keeps the table of layering rules and checks scanned include lines against it. CheckedFolders
 * says what to scan, ProjectRules ties layers to the targets they must not reach, and Violations
 * holds one rule against the includes of a scan. The small helpers build the patterns, which are
 * matched against an include's target, not its spelling in the file. Both tables are built on
 * first use and live until the program ends, so references to them stay good.
 */
#include "layering/LayerRules.h"

#include <algorithm>

namespace layering {
namespace {

// A folder of our tree: the target starts with it.
Forbidden Folder(const std::string& folder, const std::string& what) {
    // The folder goes into the pattern unescaped, so it must hold no regex characters. Its closing
    // slash matters: "gameserver/" does not match "gameserverless/X.h".
    return {what + " (" + folder + ")", std::regex("^" + folder)};
}

Forbidden Sdl() {
    return {"SDL", std::regex(R"(^(SDL2/|SDL[A-Za-z0-9_]*\.h$))")};
}
Forbidden Curl() {
    return {"curl", std::regex("^curl/")};
}
Forbidden Sqlite() {
    return {"SQLite", std::regex(R"(^sqlite3(ext)?\.h$)")};
}
Forbidden OpenSsl() {
    return {"OpenSSL", std::regex("^openssl/")};
}
Forbidden Bullet() {
    // The capital after "bt" is needed: btBulletDynamicsCommon.h matches, btn/Button.h does not.
    return {"Bullet", std::regex(R"(^(bullet/|Bullet[A-Za-z]*/|LinearMath/|bt[A-Z][A-Za-z0-9_]*\.h$))")};
}
// Beast over Asio, and the rest of Boost with it: only the server's HTTP front uses Boost.
Forbidden ServerHttp() {
    return {"Boost (the server's HTTP library, Beast over Asio)", std::regex("^boost/")};
}
Forbidden DatabaseClient() {
    return {"the server's database client (libpq, libpqxx)",
            std::regex(R"(^((postgresql/)?libpq-fe\.h$|pqxx/))")};
}

std::string LayerOf(const std::string& file) {
    // "engine/ui/Text.cpp" gives "engine". A path without a slash comes back whole, since find
    // then returns npos.
    return file.substr(0, file.find('/'));
}

// The include as it stands in the file: "engine/Log.h" or <SDL.h>.
std::string Spelled(const SourceInclude& include) {
    return include.quoted ? "\"" + include.written + "\"" : "<" + include.written + ">";
}

}  // namespace

const std::vector<std::string>& CheckedFolders() {
    static const std::vector<std::string> folders = {"base", "engine", "platform", "game", "gameserver"};
    return folders;
}

const std::vector<LayerRule>& ProjectRules() {
    // Rules may overlap: a Bullet include below game/ breaks both the first and the fourth, and
    // each reports it.
    static const std::vector<LayerRule> rules = {
        {"GameUsesNoServerDesktopStandInOrSystemLibrary",
         {"game"},
         {Folder("gameserver/", "the reference server"), Folder("platform/desktop/", "a desktop stand-in"),
          Sdl(), Curl(), Sqlite(), OpenSsl(), Bullet()}},
        {"EngineKnowsNeitherGameNorPlatform",
         {"engine"},
         {Folder("game/", "the game"), Folder("platform/", "the platform stand-ins")}},
        {"PlatformKnowsNoGame", {"platform"}, {Folder("game/", "the game")}},
        {"OnlyTheEngineUsesBullet", {"base", "platform", "game", "gameserver"}, {Bullet()}},
        {"OnlyTheServerUsesItsHttpAndDatabaseLibraries",
         {"base", "engine", "platform", "game"},
         {ServerHttp(), DatabaseClient()}},
        {"BaseStandsOnNothingOfOurs",
         {"base"},
         {Folder("engine/", "the engine"), Folder("platform/", "the platform stand-ins"),
          Folder("game/", "the game"), Folder("gameserver/", "the reference server")}},
    };
    return rules;
}

std::vector<std::string> Violations(const LayerRule& rule, const std::vector<SourceInclude>& includes) {
    std::vector<std::string> found;
    for (const auto& include : includes) {
        const std::string layer = LayerOf(include.file);
        if (std::find(rule.folders.begin(), rule.folders.end(), layer) == rule.folders.end()) {
            continue;
        }
        for (const auto& forbidden : rule.forbidden) {
            // The patterns carry their own ^, so this search matches only from the start of the
            // target. There is no break: an include that matches two entries gives two messages.
            if (std::regex_search(include.target, forbidden.target)) {
                found.push_back(include.file + ":" + std::to_string(include.line) + " includes " +
                                Spelled(include) + ": " + layer + "/ must not include " + forbidden.what);
            }
        }
    }
    return found;
}

}  // namespace layering
