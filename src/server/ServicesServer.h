#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "server/RateLimiter.h"
#include "server/ServicesDatabase.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

/// The online services server of `citybus serve`: an HTTP server that keeps
/// the cloud save slots, leaderboard scores, friends, achievements, reviews
/// and (opted-in) analytics of the game's installations in one SQLite file.
/// The protocol is in platform/net/ServicesProtocol.h and
/// docs/online-services.md.
///
/// How it works: each installation registers once and gets a random token;
/// the server keeps only the token's SHA-256, so a copy of its database
/// lets no one act as a player. Every other request names its installation
/// by that token, and what it writes is that installation's own: a slot or a
/// score of another installation cannot be reached at all. Every request is
/// checked whole before anything is written; a bad one is answered 4xx with
/// {"error": message} and changes nothing. Bodies, texts, counts and each
/// installation's request rate are bounded.
///
/// Requests are served by a pool of threads; the database serialises them.
class ServicesServer {
public:
    struct Options {
        /// Loopback unless told otherwise.
        std::string host = "127.0.0.1";
        /// 0 picks a free port (tests).
        int port = 8650;
        /// Folder of "services.db"; empty keeps everything in memory.
        std::string dataDir;
        /// Threads serving requests (one per open connection).
        int threads = 64;
        /// Requests per second each installation may keep up, and at once.
        double installationRate = 20.0;
        double installationBurst = 40.0;
        /// Registrations per second one client address may keep up, and at once.
        double registrationRate = 5.0;
        double registrationBurst = 300.0;
        std::int64_t maxInstallations = 1000000;
        /// Log each request (method, path without its query, status).
        bool logRequests = false;
    };

    /// The database file's name in `Options::dataDir`.
    static constexpr const char* kDatabaseFileName = "services.db";

    explicit ServicesServer(Options options);
    ~ServicesServer();
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    /// Opens the database, binds and serves on a thread of its own. False,
    /// with the reason in `error`, when the database or the port failed.
    bool Start(std::string& error);
    /// Stops serving and waits for the serving thread.
    void Stop();
    /// The port bound by `Start` (the chosen one when asked for 0).
    int Port() const { return port; }
    /// "http://host:port".
    std::string Address() const;
    /// Whether the host is a loopback address ("127.x.x.x", "::1", "localhost").
    static bool IsLoopback(const std::string& host);

    /// The stored state, for tests and tools.
    ServicesDatabase& Database() { return database; }

private:
    struct Context;
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    /// The handler behind the token check and the installation's rate limit.
    Handler Authed(std::function<void(Context&)> handler);
    void Route();
    void RouteSlots();
    void RouteScores();
    void RouteSocial();
    void RouteReviewsAndEvents();

    Options options;
    ServicesDatabase database;
    RateLimiter installationLimiter;
    RateLimiter registrationLimiter;
    std::unique_ptr<httplib::Server> http;
    std::thread serving;
    int port = 0;
};
