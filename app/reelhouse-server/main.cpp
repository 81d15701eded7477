// reelhouse-server: the reference game server on its own.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "gameserver/GameServer.h"
#include "gameserver/Log.h"

namespace {

// The port and data folder given as defaults here are set in ParseArguments, so a change to either
// must be made in both places.
const char* const kUsage =
    "usage: reelhouse-server [options]\n"
    "  --listen HOST:PORT      address to serve on (default 127.0.0.1:8080; port 0 = any free port)\n"
    "  --data-dir DIR          settings and database folder (default ./reelhouse-server-data)\n"
    "  --economy FILE          economy file (default: the packaged assets/server/economy.json)\n"
    "  --seed N                seed of every game decision (default 1)\n"
    "  --cert FILE --key FILE  serve HTTPS with this certificate and key\n"
    "  --maintenance           answer code 1 to every request\n"
    "  --time-offset SECONDS   shift the server clock\n"
    "  --fault PATH:KIND:RATE[:DELAY_MS]\n"
    "                          inject a fault (KIND: delay, http500, non_json, truncated, drop,\n"
    "                          late; PATH * = every path); may be repeated\n"
    "  --country CC            country of every new player (default: by device language)\n"
    "  --threads N             worker threads that run the handlers (default: from the core count)\n"
    "  --io-threads N          threads that read and write the sockets (default: from the core count)\n"
    "  --max-connections N     open connections at once (default: from the open-file limit)\n"
    "  --log-level LEVEL       debug, info, warning, error or off (default info)\n";

// Parsing fills this instead of acting on it, so main decides what to do with --help and builds
// the server only after every argument has passed.
struct Arguments {
    gameserver::ServerOptions options;
    bool help = false;
};

// Succeeds only when stoll has used up the whole text: "8080" uses 4 of 4 characters, while "80x"
// stops at 2 of 3 and is refused. Callers must check the result before using out, which already
// holds 80 in the second case.
bool ParseWhole(const std::string& text, long long& out) {
    try {
        std::size_t used = 0;
        out = std::stoll(text, &used);
        return used == text.size();
    } catch (const std::exception&) {
        // stoll throws on empty text, on text that does not start with a number and on a value
        // outside long long; all of these become a plain false.
        return false;
    }
}

bool ParseListen(const std::string& text, gameserver::ServerOptions& options) {
    // The last colon separates the port, so the colons inside a bracketed IPv6 host stay with the
    // host: "[::1]:8080" splits into "[::1]" and "8080".
    auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    long long port = 0;
    if (!ParseWhole(text.substr(colon + 1), port) || port < 0 || port > 65535)
        return false;
    std::string host = text.substr(0, colon);
    // The brackets only mark where an IPv6 host ends, so "[::1]" is stored as "::1". The size test
    // leaves a bare "[]" as it is rather than making an empty host of it.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // Host and port are written together and only after both parts passed, so a refused address
    // leaves the options as they were.
    options.host = host;
    options.port = static_cast<int>(port);
    return true;
}

// The match is exact and in lower case: "info" gives a level, "Info" gives nothing.
std::optional<gameserver::Log::Level> ParseLevel(const std::string& text) {
    using gameserver::Log::Level;
    if (text == "debug")
        return Level::Debug;
    if (text == "info")
        return Level::Info;
    if (text == "warning")
        return Level::Warning;
    if (text == "error")
        return Level::Error;
    if (text == "off")
        return Level::Off;
    return std::nullopt;
}

// Gives an explanation of the first bad argument, or empty text.
std::string ParseArguments(int argc, char** argv, Arguments& args) {
    auto& options = args.options;
    // These defaults are set before the loop so that --listen and --data-dir can replace them.
    options.port = 8080;
    options.dataDir = "reelhouse-server-data";
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Takes the next argument as it stands and moves i past it, so the loop does not read it
        // as a flag. A leading dash is no obstacle, which is what lets "--time-offset -60" work.
        // False means the flag was the last argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        long long number = 0;
        if (flag == "--help" || flag == "-h") {
            // Parsing goes on after --help, so a bad argument further along still ends in the
            // error text and exit code 2.
            args.help = true;
        } else if (flag == "--maintenance") {
            options.maintenance = true;
        } else if (flag == "--listen") {
            if (!value(text) || !ParseListen(text, options))
                return "--listen needs HOST:PORT";
        } else if (flag == "--data-dir") {
            if (!value(text) || text.empty())
                return "--data-dir needs a folder";
            options.dataDir = text;
        } else if (flag == "--economy") {
            if (!value(text) || text.empty())
                return "--economy needs a file";
            options.economyFile = text;
        } else if (flag == "--seed") {
            // Negative numbers are refused before the cast below, which would turn -1 into the
            // largest 64-bit seed.
            if (!value(text) || !ParseWhole(text, number) || number < 0)
                return "--seed needs a whole number >= 0";
            options.seed = static_cast<std::uint64_t>(number);
        } else if (flag == "--cert") {
            if (!value(options.certFile))
                return "--cert needs a file";
        } else if (flag == "--key") {
            if (!value(options.keyFile))
                return "--key needs a file";
        } else if (flag == "--time-offset") {
            // The one numeric option without a range check: a negative offset sets the clock back.
            if (!value(text) || !ParseWhole(text, number))
                return "--time-offset needs whole seconds";
            options.timeOffsetSeconds = number;
        } else if (flag == "--fault") {
            std::string error;
            if (!value(text))
                return "--fault needs PATH:KIND:RATE[:DELAY_MS]";
            auto rule = gameserver::FaultInjector::Parse(text, error);
            if (!rule)
                return "--fault: " + error;
            // Rules add up in the order given, whereas repeating an option such as --seed keeps
            // just the last value.
            options.faults.push_back(*rule);
        } else if (flag == "--country") {
            if (!value(options.country) || options.country.size() != 2)
                return "--country needs a two-letter code";
        } else if (flag == "--threads") {
            // The range is checked while the number is still a long long, so the narrowing to int
            // cannot change it.
            if (!value(text) || !ParseWhole(text, number) || number < 1 || number > 256) {
                return "--threads needs 1..256";
            }
            options.threads = static_cast<int>(number);
        } else if (flag == "--io-threads") {
            if (!value(text) || !ParseWhole(text, number) || number < 1 || number > 64)
                return "--io-threads needs 1..64";
            options.ioThreads = static_cast<int>(number);
        } else if (flag == "--max-connections") {
            if (!value(text) || !ParseWhole(text, number) || number < 1 || number > 1000000)
                return "--max-connections needs 1..1000000";
            options.limits.maxConnections = static_cast<std::size_t>(number);
        } else if (flag == "--log-level") {
            // A missing value and an unknown word both end as an empty level, so one test covers
            // the two.
            auto level = value(text) ? ParseLevel(text) : std::nullopt;
            if (!level)
                return "--log-level needs debug, info, warning, error or off";
            // Unlike the other options this takes effect at once, during parsing, and is not
            // stored in args.
            gameserver::Log::SetLevel(*level);
        } else {
            return "unknown argument: " + flag;
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    std::string problem = ParseArguments(argc, argv, args);
    if (!problem.empty()) {
        std::cerr << "reelhouse-server: " << problem << "\n" << kUsage;
        // Exit code 2 stands for a bad command line; 1, further down, for a server that failed
        // with an exception.
        return 2;
    }
    if (args.help) {
        std::cout << kUsage;
        return 0;
    }
    // Signals are taken by sigwait below, so every thread must block them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask of its creator, so this must come before the server is
    // built and started. A stop signal that arrives during start-up stays pending until sigwait
    // picks it up.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        gameserver::GameServer server(args.options);
        server.Start();
        // The address is asked for after Start, because port 0 leaves the choice of port to the
        // system. endl flushes, so a program reading this output through a pipe sees the line at
        // once.
        std::cout << "reelhouse-server listening on " << server.ApiUrl() << std::endl;
        int received = 0;
        // The main thread sleeps here until SIGINT or SIGTERM arrives. As the signal is taken by
        // an ordinary call and not a handler, the logging and Stop below need not be
        // async-signal-safe.
        sigwait(&stopSignals, &received);
        gameserver::Log::Info("stopping");
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "reelhouse-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
