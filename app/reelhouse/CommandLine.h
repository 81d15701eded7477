#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool simulated = false;      // fixed frame length, no sleeping (scripted runs)
    std::int64_t frames = -1;    // stop after this many frames
    int frameRate = 60;          // frames a second: a window's pace, the fixed frame length of a simulated run
    std::filesystem::path dataDir;
    bool log = false;            // the diagnostic log, whatever the build's flag
    std::string serverUrl;       // empty: start the embedded server
    std::optional<std::uint32_t> seed;
    std::filesystem::path script;                      // scripted input and checks, one action per line
    std::filesystem::path screenshotDir = "screenshots";  // where the script's screenshots go
    int windowWidth = 540;
    int windowHeight = 960;
    bool help = false;
};

// Nothing and an error line when the arguments do not parse.
// A --server value must be an http:// or https:// address naming a host.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// Why a --server value is not a game-server address (no http:// or https://
// scheme, no host, a bad port, a user name or password, spaces); nothing when it is one.
std::optional<std::string> ServerUrlProblem(const std::string& url);
// The API base of a game server given on the command line: a bare address
// ("http://127.0.0.1:8080") gets the "/api/" path; a path gets a closing "/".
std::string ApiBaseUrl(std::string url);
// $XDG_DATA_HOME/reelhouse, else ~/.local/share/reelhouse, else ./reelhouse-data.
std::filesystem::path DefaultDataDir();

}  // namespace app
