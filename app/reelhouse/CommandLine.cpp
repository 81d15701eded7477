/*
 * Turns the game's arguments into one CommandLine value, or into a single error text at the first
 * one that does not fit. Number, window size and server address each have a strict parser that
 * must use up its whole input, so trailing characters are refused. ServerUrlProblem takes an
 * address apart in steps (scheme, authority, host, port) and names the first thing wrong, while
 * ApiBaseUrl later completes an address that has passed. The functions keep no state between
 * calls; the only outside input is the environment, read for the default data folder.
 */
#include "app/reelhouse/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace app {
namespace {

// Below 10 a frame would outlast the engine's five fixed steps of 0.02 s and
// drop physics time; above 240 nothing on the screen gains.
constexpr int kMinFrameRate = 10;
constexpr int kMaxFrameRate = 240;

// from_chars skips no blanks and takes no leading "+", and for an unsigned type it refuses "-" as
// well. Empty text and a value too large for T give an error code. With "12x" it stops at the x,
// so the end test fails although out already holds 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "540x960" gives 540 and 960. A missing side is empty text, which ParseNumber refuses, and in
// "1x2x3" the second part "2x3" fails. width and height may be changed even when the result is
// false.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

// The prefix must be in lower case, since only the text is folded. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

bool HasSpaceOrControl(const std::string& text) {
    // The character is taken as unsigned, so bytes from 0x80 up (UTF-8 text) are not mistaken for
    // values below the space.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// The host and port part of an address: from after "://" to the first '/', '?' or '#'.
std::string Authority(const std::string& url, std::size_t schemeEnd) {
    auto end = url.find_first_of("/?#", schemeEnd);
    return url.substr(schemeEnd, end == std::string::npos ? std::string::npos : end - schemeEnd);
}

// Splits "host[:port]" (an IPv6 host is bracketed: "[::1]:8080"); false when
// a port is given that is not 1..65535.
bool SplitHostPort(const std::string& authority, std::string& host) {
    // In a bracketed host the search starts at the "]", so the address's own colons are passed
    // over: "[::1]:8080" gives the colon at 5. Without brackets the first colon counts, so a bare
    // "::1" has an empty host and the bad port ":1".
    auto colon = authority.starts_with('[') ? authority.find(':', authority.find(']')) : authority.find(':');
    host = authority.substr(0, colon);
    if (host.size() >= 2 && host.starts_with('[') && host.ends_with(']')) {
        host = host.substr(1, host.size() - 2);
    }
    if (colon == std::string::npos) {
        return true;
    }
    int port = 0;
    return ParseNumber(authority.substr(colon + 1), port) && port >= 1 && port <= 65535;
}

}  // namespace

// The order of the checks decides which message the user sees, as only the first problem is
// returned.
std::optional<std::string> ServerUrlProblem(const std::string& url) {
    const std::string quoted = "\"" + url + "\"";
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else if (StartsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    } else {
        return "--server needs an http:// or https:// address, not " + quoted;
    }
    if (HasSpaceOrControl(url)) {
        return "--server " + quoted + " holds a space or a control character";
    }
    std::string authority = Authority(url, schemeEnd);
    if (authority.find('@') != std::string::npos) {
        // Not repeated here: it would print the password.
        return "--server must not carry a user name or password";
    }
    std::string host;
    if (!SplitHostPort(authority, host)) {
        return "--server " + quoted + " has a bad port";
    }
    if (host.empty()) {
        return "--server " + quoted + " names no host";
    }
    return std::nullopt;
}

// The frame-rate range is spelled out here and in the error text of ParseCommandLine; both must
// follow kMinFrameRate and kMaxFrameRate.
std::string UsageText() {
    return "usage: reelhouse [options]\n"
           "  --headless          no window (SDL dummy drivers)\n"
           "  --frames N          stop after N frames\n"
           "  --simulated         fixed frames (1/60 s, or --frame-rate) without sleeping\n"
           "  --frame-rate N      frames a second, 10 to 240 (default 60)\n"
           "  --data-dir DIR      where the player's state lives (default $XDG_DATA_HOME/reelhouse)\n"
           "  --server URL        play against this game server (its http:// or https:// address or API base) instead of the embedded one\n"
           "  --window WxH        window size (default 540x960)\n"
           "  --seed N            seed of the embedded server's economy\n"
           "  --script FILE       play a script of user actions on simulated time, then quit (non-zero on a failed step)\n"
           "  --screenshot DIR    where the script's screenshots go (default ./screenshots)\n"
           "  --log               turn the diagnostic log on\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // arg stays bound to the option itself even after value has moved i on, so it still names
        // the option in messages.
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
                // value has already set its own text when the argument is missing ("--frames needs
                // a value"); the wider message is used only if error is still empty. This relies
                // on the caller passing in an empty error.
                error = error.empty() ? "--frames needs a whole number of frames" : error;
                return std::nullopt;
            }
        } else if (arg == "--frame-rate") {
            // The lower limit also keeps zero out of the 1.0 / frameRate that main works out.
            if (!value(text) || !ParseNumber(text, line.frameRate) || line.frameRate < kMinFrameRate ||
                line.frameRate > kMaxFrameRate) {
                error =
                    error.empty() ? "--frame-rate needs a whole number of frames a second, 10 to 240" : error;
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
            // An empty address is refused here too, so an empty serverUrl after parsing means that
            // --server was not given, and main starts the embedded server on that ground.
            if (auto problem = ServerUrlProblem(line.serverUrl)) {
                error = *problem;
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!value(text) || !ParseWindowSize(text, line.windowWidth, line.windowHeight)) {
                error = error.empty() ? "--window needs a size like 540x960" : error;
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            // Parsed as 32 bits, so 4294967295 is the largest seed accepted and 4294967296 is an
            // error. The optional stays empty without --seed, which leaves the default to the
            // caller.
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
    // Filled in after the loop, so the environment is read only when no folder was given; an empty
    // --data-dir value also ends up here.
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
    // A variable that is set but empty counts as unset; otherwise the result would be a path
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "reelhouse";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "reelhouse";
    }
    return std::filesystem::path("reelhouse-data");
}

}  // namespace app
