#include "app/reelhouse/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

}  // namespace

std::string UsageText() {
    return "usage: reelhouse [options]\n"
           "  --headless          no window (SDL dummy drivers)\n"
           "  --frames N          stop after N frames\n"
           "  --simulated         fixed 1/60 s frames without sleeping\n"
           "  --data-dir DIR      where the player's state lives (default $XDG_DATA_HOME/reelhouse)\n"
           "  --server URL        play against this game server (its address or API base) instead of the embedded one\n"
           "  --window WxH        window size (default 540x960)\n"
           "  --seed N            seed of the embedded server's economy\n"
           "  --script FILE       play a script of user actions on simulated time, then quit (non-zero on a failed step)\n"
           "  --screenshot DIR    where the script's screenshots go (default ./screenshots)\n"
           "  --log               turn the diagnostic log on\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--simulated") {
            line.simulated = true;
        } else if (arg == "--log") {
            line.log = true;
        } else if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--frames") {
            if (!value(text) || !ParseNumber(text, line.frames) || line.frames < 0) {
                error = error.empty() ? "--frames needs a whole number of frames" : error;
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            if (!value(text)) {
                return std::nullopt;
            }
            line.dataDir = text;
        } else if (arg == "--script") {
            if (!value(text)) {
                return std::nullopt;
            }
            line.script = text;
            line.simulated = true;  // scripts run on simulated time
        } else if (arg == "--screenshot") {
            if (!value(text)) {
                return std::nullopt;
            }
            line.screenshotDir = text;
        } else if (arg == "--server") {
            if (!value(line.serverUrl)) {
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!value(text) || !ParseWindowSize(text, line.windowWidth, line.windowHeight)) {
                error = error.empty() ? "--window needs a size like 540x960" : error;
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            if (!value(text) || !ParseNumber(text, seed)) {
                error = error.empty() ? "--seed needs a whole number" : error;
                return std::nullopt;
            }
            line.seed = seed;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (line.dataDir.empty()) {
        line.dataDir = DefaultDataDir();
    }
    return line;
}

std::string ApiBaseUrl(std::string url) {
    auto scheme = url.find("://");
    auto pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (pathStart == std::string::npos) {
        return url + "/api/";
    }
    if (url.back() != '/') {
        url += '/';
    }
    return url;
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "reelhouse";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "reelhouse";
    }
    return std::filesystem::path("reelhouse-data");
}

}  // namespace app
