// Load on the online services server: 200 installations (one thread each, the
// game's own client) register, then for 30 s upload a cloud slot, report a
// score and read the slot back, over and over. Reports requests per second,
// the p99 latency, errors (must be 0) and slots read back unlike what was
// written (must be 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/CurlNetService.h"
#include "platform/net/ServicesProtocol.h"
#include "server/ServicesServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int kInstallations = 200;
constexpr auto kDuration = std::chrono::seconds(30);
/// Pause between one installation's rounds (a game sends far less).
constexpr auto kRoundPause = std::chrono::milliseconds(100);

// Shared by the installation threads, which keep their own counts and add them here once, under
// the mutex, as they end. The benchmark reads the fields without locking, which holds only after
// the threads are joined.
struct Totals {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    long long requests = 0;
    long long errors = 0;
    long long mismatches = 0;
};

/// One request to its answer, timed.
NetService::Response Call(CurlNetService& net, NetService::Request request,
                          std::vector<double>& latencies) {
    // The callback writes into this local by reference, so the function must not return before the
    // answer has arrived. There is no time limit here: the loop polls until the callback has run.
    std::optional<NetService::Response> answer;
    const auto start = Clock::now();
    net.Send(std::move(request), [&](const NetService::Response& r) { answer = r; });
    while (!answer) {
        net.Poll();
        // Checked again because Poll may just have delivered the answer; sleeping then would add
        // some 200 microseconds to the latency.
        if (!answer) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Failed requests are timed too, so the number of latencies is also the number of requests.
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return *answer;
}

NetService::Request Make(const char* method, std::string path, std::string body,
                         const std::string& token) {
    NetService::Request request;
    request.method = method;
    request.path = std::move(path);
    request.body = std::move(body);
    request.bearerToken = token;
    return request;
}

void Installation(const std::string& address, int number, Clock::time_point until, Totals& totals) {
    CurlNetService net(address);
    std::vector<double> latencies;
    long long errors = 0, mismatches = 0;
    const auto registered =
        Call(net, Make("POST", ServicesProtocol::kRegisterPath, "{}", ""), latencies);
    const std::string token =
        registered.Ok() ? json::parse(registered.body).value("token", "") : "";
    // A failed registration counts as one error and skips the rounds, yet its request still
    // reaches the totals below.
    if (token.empty()) ++errors;
    // Installation 7 uses slot 1. Many installations share a slot number, so the comparison below
    // relies on the server keeping slots apart by token.
    const std::string slotPath = "/v1/slots/" + std::to_string(number % 3);
    // The deadline is checked only between rounds; a round already begun runs to its end, so the
    // run lasts somewhat longer than kDuration.
    for (int round = 0; !token.empty() && Clock::now() < until; ++round) {
        // The coins differ from round to round, so a stale slot shows up as a mismatch:
        // installation 7 in round 12 writes 7012. The pause allows at most about 300 rounds in 30
        // s, which keeps the installations' ranges of 1000 from overlapping.
        const json save{{"saveTime", "2024-05-01 10:30"},
                        {"coins", number * 1000 + round},
                        {"profileName", "Load " + std::to_string(number)},
                        {"vehicles", std::string(2048, 'A')}};
        // The negated result adds 1 on failure and 0 on success.
        errors +=
            !Call(net, Make("PUT", slotPath, json{{"save", save}}.dump(), token), latencies).Ok();
        errors += !Call(net,
                        Make("POST", ServicesProtocol::kScoresPath,
                             json{{"board", "bus_overall"}, {"value", round}}.dump(), token),
                        latencies)
                       .Ok();
        const auto read = Call(net, Make("GET", slotPath, "", token), latencies);
        // A failed read counts as an error and not as a mismatch as well.
        if (!read.Ok())
            ++errors;
        else if (json::parse(read.body, nullptr, false).value("save", json()) != save)
            ++mismatches;
        std::this_thread::sleep_for(kRoundPause);
    }
    std::lock_guard lock(totals.mutex);
    totals.requests += static_cast<long long>(latencies.size());
    totals.errors += errors;
    totals.mismatches += mismatches;
    totals.latenciesMs.insert(totals.latenciesMs.end(), latencies.begin(), latencies.end());
}

void BM_OnlineServicesLoad(benchmark::State& state) {
    ServicesServer::Options options;
    // Port 0 leaves the choice of a free port to the system, so the address is asked for only
    // after Start.
    options.port = 0;
    ServicesServer server(options);
    std::string error;
    if (!server.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Totals totals;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<std::thread> installations;
        for (int i = 0; i < kInstallations; ++i)
            installations.emplace_back(Installation, server.Address(), i, start + kDuration,
                                       std::ref(totals));
        // Joining comes before Stop and before the totals are read, as the threads use both the
        // server and the totals until they end.
        for (std::thread& installation : installations)
            installation.join();
        // Assigned rather than summed, while the totals add up over iterations; the request rate
        // is right because the benchmark is registered with a single iteration.
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    server.Stop();
    std::sort(totals.latenciesMs.begin(), totals.latenciesMs.end());
    // Needs the sorted latencies. The index is cut down to a whole number: with 200 latencies, p99
    // gives 0.99 * 199 = 197.01, so element 197. With none it gives 0.
    const auto percentile = [&](double p) {
        if (totals.latenciesMs.empty()) return 0.0;
        return totals.latenciesMs[static_cast<std::size_t>(p * (totals.latenciesMs.size() - 1))];
    };
    state.counters["installations"] = kInstallations;
    state.counters["requests"] = static_cast<double>(totals.requests);
    state.counters["requests_per_s"] = static_cast<double>(totals.requests) / seconds;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["errors"] = static_cast<double>(totals.errors);
    state.counters["slots_unequal"] = static_cast<double>(totals.mismatches);
}

// Wall-clock time is used because this thread mostly waits in join while the others work.
BENCHMARK(BM_OnlineServicesLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
