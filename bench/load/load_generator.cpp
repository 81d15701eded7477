// reelhouse-load: load on the reference server with the game's signed
// requests, from outside, over loopback.
//
//   reelhouse-load load --port P --path PATH [--connections N] [--seconds T] [--threads K]
//                       [--settings FILE] [--no-login] [--clock-offset SECONDS]
//                       [--batch-theme T --batch-spins S]
//     (K threads, each with its own event queue; default one per core it may run on)
//     N keep-alive connections send PATH (configs, user/auto_login, message/list, ...)
//     for T seconds, each request signed anew with a fresh timestamp; prints
//     requests/s, p50, p99, errors and how many connections were answered.
//     Each connection first logs in as a guest of its own for its token
//     (--no-login: none, for the fixed-answer server).
//     --batch-spins S: every request carries a new slot batch of S spins of
//     theme T (default 2, the theme a new player's plan opens first), for
//     "slots/reward" and the logins.
//   reelhouse-load half-open --port P [--connections N] [--seconds T] [--settings FILE]
//     N connections hold half a request head each (reopened when the server
//     closes them) while a guest login on a fresh connection is timed every
//     quarter second; prints the logins' p50 and slowest.
//
// --settings is the server's server-settings.json, read for the signing
// secret (never printed).

#include <algorithm>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "bench/load/CommandLine.h"
#include "bench/load/HalfOpenConnection.h"
#include "bench/load/LoadConnection.h"
#include "bench/load/SignedRequests.h"
#include "gameserver/http/ProcessLimits.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: reelhouse-load load --port P --path PATH [--connections N] [--seconds T] [--threads K]\n"
    "                           [--settings FILE] [--no-login] [--clock-offset SECONDS]\n"
    "                           [--batch-theme T --batch-spins S]\n"
    "       reelhouse-load half-open --port P [--connections N] [--seconds T] [--settings FILE]\n";

struct Run {
    std::string command;
    tcp::endpoint server;
    std::string path;
    int connections = 8;
    int seconds = 10;
    int threads = 1;
    std::string secret;
    bool login = true;
    // Seconds the server's clock was moved by (its time offset): the signed
    // timestamps follow it.
    int clockOffset = 0;
    int batchTheme = 2;
    int batchSpins = 0;  // 0: no slot batch
};

// The signing secret from the server's settings file; empty without one.
bool ReadSecret(const std::string& file, std::string& secret, std::string& problem) {
    if (file.empty())
        return true;
    std::ifstream in(file);
    auto settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains("auth_key") || !settings["auth_key"].is_string()) {
        problem = "no auth_key in " + file;
        return false;
    }
    secret = settings["auth_key"];
    return true;
}

std::string ReadRun(int argc, char** argv, Run& run) {
    bench::CommandLine line(argc, argv);
    run.command = line.Command();
    int port = line.Number("--port", 0);
    run.path = line.Text("--path", "configs");
    run.connections = std::max(1, line.Number("--connections", run.connections));
    run.seconds = std::max(1, line.Number("--seconds", run.seconds));
    run.threads =
        std::max(1, line.Number("--threads", static_cast<int>(gameserver::ProcessLimits::UsableCores())));
    run.login = !line.Flag("--no-login");
    run.clockOffset = line.Number("--clock-offset", 0);
    run.batchTheme = line.Number("--batch-theme", run.batchTheme);
    run.batchSpins = std::max(0, line.Number("--batch-spins", run.batchSpins));
    std::string settings = line.Text("--settings", "");
    if (!line.Problem().empty())
        return line.Problem();
    if (run.command != "load" && run.command != "half-open")
        return "the first word is load or half-open";
    if (port <= 0 || port > 65535)
        return "--port needs the server's port";
    run.server = tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    std::string problem;
    if (!ReadSecret(settings, run.secret, problem))
        return problem;
    return {};
}

// One request on a connection of its own, answered or not within the
// stream's timeout.
std::optional<http::response<http::string_body>> SendAlone(const tcp::endpoint& server,
                                                           const std::string& request) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.expires_after(std::chrono::seconds(10));
    beast::error_code error;
    stream.socket().connect(server, error);
    if (error)
        return std::nullopt;
    asio::write(stream.socket(), asio::buffer(request), error);
    beast::flat_buffer buffer;
    http::response<http::string_body> answer;
    if (!error)
        http::read(stream.socket(), buffer, answer, error);
    if (error)
        return std::nullopt;
    return answer;
}

// A guest login for the device; its token, or nothing.
std::optional<std::string> GuestToken(const Run& run, const std::string& udid, std::uint64_t nonce) {
    bench::SignedRequests guest("127.0.0.1", run.secret, "user/guest", run.clockOffset);
    auto answer = SendAlone(run.server, guest.Make(udid, "", nonce));
    if (!answer || !bench::IsSuccess(*answer))
        return std::nullopt;
    auto envelope = nlohmann::json::parse(answer->body(), nullptr, false);
    if (!envelope.is_object() || !envelope["data"].is_object())
        return std::nullopt;
    return envelope["data"].value("authorization", "");
}

double Percentile(std::vector<std::uint32_t>& values, double share) {
    if (values.empty())
        return 0;
    auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<long>(index), values.end());
    return values[index] / 1000.0;
}

// Devices of one run are its own: a second run makes new ones.
std::string DevicePrefix() {
    return "load-" +
           std::to_string(std::chrono::system_clock::now().time_since_epoch().count() % 1000000000) + "-";
}

int RunLoad(const Run& run) {
    const std::string prefix = DevicePrefix();
    std::vector<std::string> tokens(static_cast<std::size_t>(run.connections));
    if (run.login) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            auto token = GuestToken(run, prefix + std::to_string(i), 0);
            if (!token) {
                std::cerr << "reelhouse-load: the guest login of connection " << i << " failed\n";
                return 1;
            }
            tokens[i] = *token;
        }
    }
    bench::SignedRequests requests("127.0.0.1", run.secret, run.path, run.clockOffset);
    if (run.batchSpins > 0)
        requests.CarrySlotBatch(run.batchTheme, run.batchSpins);
    std::vector<bench::ConnectionFigures> figures(tokens.size());
    // One event queue per thread, the connections dealt out between them.
    std::vector<std::unique_ptr<asio::io_context>> queues;
    for (int t = 0; t < run.threads; ++t)
        queues.push_back(std::make_unique<asio::io_context>(1));
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::seconds(run.seconds);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        std::make_shared<bench::LoadConnection>(*queues[i % queues.size()], run.server, requests,
                                                prefix + std::to_string(i), tokens[i], 1, deadline,
                                                figures[i])
            ->Start();
    }
    std::vector<std::thread> threads;
    for (auto& queue : queues)
        threads.emplace_back([io = queue.get()] { io->run(); });
    for (auto& thread : threads)
        thread.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();

    std::vector<std::uint32_t> latencies;
    std::uint64_t errors = 0;
    std::uint64_t succeeded = 0;
    int answered = 0;
    for (auto& one : figures) {
        latencies.insert(latencies.end(), one.latenciesUs.begin(), one.latenciesUs.end());
        errors += one.errors;
        succeeded += one.succeeded;
        answered += one.succeeded > 0 ? 1 : 0;
    }
    std::printf(
        "%-16s connections %4d  requests %9zu  req/s %9.0f  p50 %7.2f ms  p99 %7.2f ms  errors %6llu  "
        "answered %d/%d\n",
        run.path.c_str(), run.connections, latencies.size(), static_cast<double>(succeeded) / elapsed,
        Percentile(latencies, 0.50), Percentile(latencies, 0.99), static_cast<unsigned long long>(errors),
        answered, run.connections);
    return 0;
}

int RunHalfOpen(const Run& run) {
    asio::io_context io;
    std::atomic<std::uint64_t> closedByServer{0};
    const auto deadline = Clock::now() + std::chrono::seconds(run.seconds);
    for (int i = 0; i < run.connections; ++i)
        std::make_shared<bench::HalfOpenConnection>(io, run.server, deadline, closedByServer)->Start();
    // One thread: each holder's socket and timer are touched from it alone.
    std::thread holder([&io] { io.run(); });
    // Let the half-open connections get in first.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string prefix = DevicePrefix();
    std::vector<std::uint32_t> logins;
    int failed = 0;
    for (std::uint64_t n = 0; Clock::now() + std::chrono::milliseconds(250) < deadline; ++n) {
        auto begin = Clock::now();
        bool ok = GuestToken(run, prefix + std::to_string(n), n).has_value();
        auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begin);
        logins.push_back(static_cast<std::uint32_t>(took.count()));
        failed += ok ? 0 : 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    holder.join();
    std::uint32_t slowest = logins.empty() ? 0 : *std::max_element(logins.begin(), logins.end());
    std::printf(
        "half-open %5d held, %llu closed by the server; guest logins %zu, failed %d, p50 %7.2f ms, "
        "slowest %7.2f ms (%s one second)\n",
        run.connections, static_cast<unsigned long long>(closedByServer.load()), logins.size(), failed,
        Percentile(logins, 0.50), slowest / 1000.0, slowest < 1000000 && failed == 0 ? "under" : "NOT under");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Run run;
    std::string problem = ReadRun(argc, argv, run);
    if (!problem.empty()) {
        std::cerr << "reelhouse-load: " << problem << "\n" << kUsage;
        return 2;
    }
    gameserver::ProcessLimits::RaiseOpenFiles();
    return run.command == "load" ? RunLoad(run) : RunHalfOpen(run);
}
