// reelhouse-fixed-answer: the server's HTTP front (the same HttpFront and
// Connection, worker pool included) answering every request with one fixed
// envelope. What it serves is what the HTTP layer alone can serve on this
// machine, the baseline for the reference server's figures.
//
// usage: reelhouse-fixed-answer [--listen HOST:PORT] [--io-threads N] [--threads N]

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "bench/load/CommandLine.h"
#include "gameserver/Log.h"
#include "gameserver/http/HttpFront.h"

namespace {

constexpr const char* kFixedBody = R"({"code":0,"message":"ok","data":{},"time":0})";

}  // namespace

int main(int argc, char** argv) {
    gameserver::ListenerOptions options;
    options.port = 0;
    bench::CommandLine line(argc, argv);
    std::string listen = line.Text("--listen", "127.0.0.1:0");
    options.ioThreads = line.Number("--io-threads", 0);
    options.threads = line.Number("--threads", 0);
    if (!line.Problem().empty() || !bench::SplitHostPort(listen, options.host, options.port)) {
        std::cerr << "reelhouse-fixed-answer: "
                  << (line.Problem().empty() ? "--listen needs HOST:PORT" : line.Problem())
                  << "\nusage: reelhouse-fixed-answer [--listen HOST:PORT] [--io-threads N] [--threads N]\n";
        return 2;
    }
    gameserver::Log::SetLevel(gameserver::Log::Level::Warning);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gameserver::WireHandlers handlers{
        [](const gameserver::WireRequest&) { return gameserver::WireAnswer::Json(kFixedBody); },
        [](gameserver::WireRefusal) { return gameserver::WireAnswer::Json(kFixedBody); }};
    gameserver::HttpFront front(options, handlers);
    try {
        int port = front.Start();
        std::cout << "reelhouse-fixed-answer listening on http://" << options.host << ":" << port << "/ with "
                  << front.Options().ioThreads << " I/O threads and " << front.Options().threads << " workers"
                  << std::endl;
    } catch (const std::exception& e) {
        std::cerr << "reelhouse-fixed-answer: " << e.what() << "\n";
        return 1;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    front.Stop();
    return 0;
}
