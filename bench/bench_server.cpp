// Throughput and latency of the reference server on loopback: automatic
// login and configuration requests from several keep-alive connections.
//
// usage: bench_server [connections] [requests-per-connection]

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/GameServer.h"
#include "gameserver/Log.h"
#include "gameserver/http/Signature.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// name is only the label in the printed table; path is what follows /api/ in the request, and get
// chooses between a query string and a JSON body.
struct Phase {
    std::string name;
    std::string path;
    bool get = false;
};

// During a phase each worker belongs to exactly one thread, so its fields need no lock. The main
// thread reads them only after the joins.
struct Worker {
    std::string udid;
    std::string token;
    std::vector<double> latenciesMs;
    int failures = 0;
};

// Gives the fields that the signature covers; the caller adds the signature afterwards, since it
// cannot be part of its own input.
std::map<std::string, std::string> Params(const Worker& worker, std::int64_t timestamp) {
    return {{"udid", worker.udid},
            {"bundle_id", "com.reelhouse.bench"},
            {"version", "22"},
            {"timestamp", std::to_string(timestamp)}};
}

// Each request carries its own timestamp so none is a repeat that the replay
// store would answer: the figures are those of real work.
bool SendOne(httplib::Client& client, const Phase& phase, Worker& worker, std::int64_t timestamp,
             const std::string& secret) {
    auto params = Params(worker, timestamp);
    params["signature"] = gameserver::Signature::Compute(params, worker.token, secret);
    httplib::Headers headers = {{"authorization", worker.token}};
    auto send = [&]() {
        if (!phase.get) {
            return client.Post(("/api/" + phase.path).c_str(), headers, json(params).dump(),
                               "application/json");
        }
        // The signature is left out of the loop and appended last. The other values hold only
        // letters, digits, dots and hyphens, so they go into the query without escaping.
        std::string query;
        for (const auto& [name, value] : params) {
            if (name != "signature")
                query += (query.empty() ? "" : "&") + name + "=" + value;
        }
        query += "&signature=" + params["signature"];
        return client.Get(("/api/" + phase.path + "?" + query).c_str(), headers);
    };
    httplib::Result result = send();
    // A request that got no answer gives an empty result, so that is tested before the status is
    // read.
    if (!result || result->status != 200)
        return false;
    // With exceptions switched off, a body that is not JSON comes back as discarded. An answer
    // without a code falls back to -1 and counts as a failure.
    auto envelope = json::parse(result->body, nullptr, false);
    return !envelope.is_discarded() && envelope.value("code", -1) == 0;
}

// Takes the values by copy, so sorting leaves the caller's list in order. The rank is rounded to
// the nearest index: with 16000 values, p = 0.99 gives 15839.51 and so index 15839. An empty list
// gives 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, and max then raises it to 1, so there is at
    // least one connection and one request.
    int connections = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
    int perConnection = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    gameserver::Log::SetLevel(gameserver::Log::Level::Warning);

    // The process id keeps simultaneous runs apart. A folder left behind under the same id is
    // removed first, so the server starts with no stored data.
    auto dataDir =
        std::filesystem::temp_directory_path() / ("reelhouse-bench-server-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    gameserver::ServerOptions options;
    options.dataDir = dataDir;
    options.threads = connections + 2;
    gameserver::GameServer server(options);
    int port = server.Start();
    const std::string secret = server.AuthKey();
    // Read once; the timestamps of both phases count down from this value.
    const std::int64_t now = server.Clock().Now();

    std::vector<Worker> workers(static_cast<std::size_t>(connections));
    {
        httplib::Client client("127.0.0.1", port);
        for (std::size_t i = 0; i < workers.size(); ++i) {
            workers[i].udid = "bench-device-" + std::to_string(i);
            auto params = Params(workers[i], now);
            // A guest has no token yet, so the signature is computed with an empty one. The token
            // in the answer signs the worker's later requests.
            params["signature"] = gameserver::Signature::Compute(params, "", secret);
            auto result = client.Post("/api/user/guest", json(params).dump(), "application/json");
            if (!result) {
                std::fprintf(stderr, "guest login failed\n");
                return 1;
            }
            workers[i].token = json::parse(result->body)["data"]["authorization"];
        }
    }

    std::printf(
        "reelhouse-server loopback benchmark: %d keep-alive connections, %d requests each per phase\n",
        connections, perConnection);
    std::printf("%-18s %10s %10s %10s %10s %8s\n", "phase", "requests", "req/s", "p50 ms", "p99 ms",
                "errors");
    const std::vector<Phase> phases = {{"user/auto_login", "user/auto_login", false},
                                       {"configs", "configs", true}};
    // Keeps the phases' timestamps apart. With the defaults, worker 0 uses now to now - 1999,
    // worker 1 starts at now - 2000, and the second phase starts at now - 16000.
    std::int64_t offset = 0;
    for (const auto& phase : phases) {
        for (auto& worker : workers) {
            worker.latenciesMs.clear();
            worker.failures = 0;
        }
        std::vector<std::thread> threads;
        auto started = Clock::now();
        for (std::size_t w = 0; w < workers.size(); ++w) {
            // w and offset are captured by value because the loop goes on changing w while the
            // threads run; the rest is shared by reference and outlives the joins.
            threads.emplace_back([&, w, offset] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                // Turns off Nagle's algorithm, which could otherwise hold back small writes and
                // distort the latencies.
                client.set_tcp_nodelay(true);
                Worker& worker = workers[w];
                worker.latenciesMs.reserve(static_cast<std::size_t>(perConnection));
                for (int i = 0; i < perConnection; ++i) {
                    std::int64_t timestamp = now - offset - static_cast<std::int64_t>(w) * perConnection - i;
                    // The measured time includes signing the request and parsing the answer, not
                    // just the round trip. Failed requests are recorded as well.
                    auto begin = Clock::now();
                    bool ok = SendOne(client, phase, worker, timestamp, secret);
                    std::chrono::duration<double, std::milli> took = Clock::now() - begin;
                    worker.latenciesMs.push_back(took.count());
                    if (!ok)
                        ++worker.failures;
                }
            });
        }
        for (auto& thread : threads)
            thread.join();
        // Runs from before the first thread starts to after the last one ends, so it also contains
        // thread start-up and connecting.
        std::chrono::duration<double> elapsed = Clock::now() - started;
        offset += static_cast<std::int64_t>(connections) * perConnection;

        std::vector<double> all;
        int failures = 0;
        for (const auto& worker : workers) {
            all.insert(all.end(), worker.latenciesMs.begin(), worker.latenciesMs.end());
            failures += worker.failures;
        }
        std::printf("%-18s %10zu %10.0f %10.3f %10.3f %8d\n", phase.name.c_str(), all.size(),
                    static_cast<double>(all.size()) / elapsed.count(), Percentile(all, 0.50),
                    Percentile(all, 0.99), failures);
    }
    // The server is stopped before its data folder is deleted from under it.
    server.Stop();
    std::filesystem::remove_all(dataDir);
    return 0;
}
