#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The game's way to the online services server: HTTP requests sent in the
/// background and answered on the main thread.
///
/// How it works: `Send` only queues the request and returns at once; the
/// transfer (time-outs, retries with back-off) happens elsewhere. Finished
/// requests wait until the main thread calls `Poll()` (once a frame, by
/// `NetworkSystem`), which runs their callbacks there, in the order they
/// finished. So game code never blocks a frame on the network and never sees
/// a callback on another thread.
///
/// `GetState()` is what the screens show: no server set (the default) is
/// `Offline`; a server that answered last time is `Online`; one that could
/// not be reached is `Unreachable`.
///
/// Implementations: `CurlNetService` (libcurl, the game's) and
/// `OfflineNetService` (answers everything "offline"; headless runs and tests).
class NetService {
public:
    enum class State {
        /// No server address: the game plays offline.
        Offline,
        /// A server is set and nothing has been answered yet.
        Connecting,
        /// The last request reached the server.
        Online,
        /// The last request could not reach the server.
        Unreachable,
    };

    /// Why a request got no HTTP answer.
    enum class Error {
        None,
        /// No server address is set.
        Offline,
        /// Connection refused, name not found, connection cut.
        Unreachable,
        /// No complete answer within the time-out.
        Timeout,
        /// The answer was longer than `kMaxResponseBytes`.
        TooLarge,
        /// The service shut down before the request was sent.
        Cancelled,
    };

    struct Request {
        /// "GET", "POST", "PUT" or "DELETE".
        std::string method = "GET";
        /// Path below the server address, starting with "/".
        std::string path;
        /// Query parameters, in order; names and values are sent encoded.
        std::vector<std::pair<std::string, std::string>> query;
        /// JSON body (sent when not empty).
        std::string body;
        /// Sent as "Authorization: Bearer <token>" when not empty. Never logged.
        std::string bearerToken;
        /// Attempts in all, including the first; retried on connection
        /// failures, 429 and 502-504 (time-outs only for GET).
        int maxAttempts = 3;
    };

    struct Response {
        Error error = Error::None;
        /// HTTP status (0 without an answer).
        int status = 0;
        std::string body;
        /// What went wrong, for the log and the error popup.
        std::string message;
        /// A complete answer with a 2xx status.
        bool Ok() const { return error == Error::None && status >= 200 && status < 300; }
    };

    using Callback = std::function<void(const Response&)>;

    /// The longest answer accepted.
    static constexpr std::size_t kMaxResponseBytes = 1u << 20;

    virtual ~NetService() = default;
    /// Queues the request; `done` runs on the thread that calls `Poll()`.
    virtual void Send(Request request, Callback done) = 0;
    /// Runs the callbacks of every request finished since the last call.
    virtual void Poll() = 0;
    virtual State GetState() const = 0;
    /// "http://127.0.0.1:8650" or "127.0.0.1:8650" (http is assumed);
    /// empty plays offline. Requests already queued keep their old address.
    virtual void SetServerAddress(const std::string& address) = 0;
    virtual std::string ServerAddress() const = 0;
    /// Requests sent and not yet delivered by `Poll()`.
    virtual std::size_t PendingCount() const = 0;

    /// A short text for a state ("offline", "online"…), for screens and logs.
    static const char* Describe(State state);
    static const char* Describe(Error error);
};
