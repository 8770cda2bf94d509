#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/net/NetService.h"

/// The game's network: libcurl on one worker thread.
///
/// How it works: `Send` puts the request on a queue; the worker takes them one
/// at a time, in order, over one reused connection. A transfer that cannot
/// connect, is cut, times out (GET only: a write may have been applied) or is
/// answered 429 or 502-504 is tried again after a back-off that doubles from
/// `firstBackoffMs` up to `maxBackoffMs`, shortened at random by up to half so
/// many installations do not retry in step, until `Request::maxAttempts`.
/// The final answer goes to a second queue that `Poll()` empties on the main
/// thread. Destroying the service stops the worker at once (a transfer in
/// flight is aborted, a back-off cut short); answers not yet polled are
/// dropped.
///
/// Query values are percent-encoded; the path is sent as given and must be
/// built by the caller from fixed texts and numbers (anything outside
/// [A-Za-z0-9/_.-] is refused as a programmer error, answered `Unreachable`).
class CurlNetService final : public NetService {
public:
    struct Options {
        /// Time to connect to the server.
        int connectTimeoutMs = 3000;
        /// Time for a whole transfer, answer included.
        int transferTimeoutMs = 10000;
        /// Back-off before the second attempt, then doubled.
        int firstBackoffMs = 250;
        int maxBackoffMs = 4000;
    };

    explicit CurlNetService(std::string address = {});
    CurlNetService(std::string address, Options options);
    ~CurlNetService() override;
    CurlNetService(const CurlNetService&) = delete;
    CurlNetService& operator=(const CurlNetService&) = delete;

    void Send(Request request, Callback done) override;
    void Poll() override;
    State GetState() const override { return state.load(); }
    void SetServerAddress(const std::string& address) override;
    std::string ServerAddress() const override;
    std::size_t PendingCount() const override { return pending.load(); }

    /// The address in the form requests use: "http://host:port" without a
    /// trailing slash; empty when `address` is empty or not http(s).
    static std::string NormalizeAddress(const std::string& address);

private:
    struct Job {
        Request request;
        Callback done;
        std::string baseUrl;
    };
    struct Transfer;

    void WorkerLoop();
    Response Perform(const Job& job);
    Response PerformOnce(const Job& job, const std::string& url);
    bool ShouldRetry(const Request& request, const Response& response) const;
    /// Sleeps the back-off before attempt `attempt` (2, 3…); false when stopping.
    bool Backoff(int attempt);
    void Finish(Job job, Response response);
    void NoteState(const Response& response);

    Options options;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::deque<std::pair<Callback, Response>> finished;
    std::string baseUrl;
    std::atomic<State> state{State::Offline};
    std::atomic<std::size_t> pending{0};
    std::atomic<bool> stopping{false};
    void* curl = nullptr;
    std::thread worker;
};
