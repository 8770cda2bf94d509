#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/net/NetService.h"

/// The game's side of the online services protocol (platform/net/
/// ServicesProtocol.h), over `Network::Service()`.
///
/// How it works: the first call that needs the installation's token
/// registers the installation (once; calls made meanwhile wait for it) and
/// keeps the token in the settings store. Every later call carries it. When
/// the server no longer knows the token (its data was reset) the client
/// registers again and repeats the call once. Answers arrive on the main
/// thread in a frame, as the network delivers them; offline, every call is
/// answered `offline` and nothing else happens.
class OnlineClient {
public:
    struct Result {
        bool ok = false;
        int status = 0;
        /// The answer's JSON (null when there was none).
        nlohmann::json body;
        /// What went wrong, in words a player may read.
        std::string error;
        /// No answer: offline, server unreachable or too slow.
        bool offline = false;
    };
    using Callback = std::function<void(const Result&)>;

    static OnlineClient& getInstance();
    /// A fresh client (tests).
    static void ResetInstance();

    /// The network's state: what the screens show.
    NetService::State State() const;
    /// Whether calls can be answered now (a server is set and was not found
    /// unreachable the last time).
    bool IsOnline() const;
    /// Whether this installation is registered and the server reachable: the
    /// game-services "signed in".
    bool IsSignedIn() const;
    /// "OFFLINE", "CONNECTING…", "ONLINE", "SERVER UNREACHABLE".
    std::string StatusText() const;

    void Get(const std::string& path, std::vector<std::pair<std::string, std::string>> query,
             Callback done);
    void Post(const std::string& path, const nlohmann::json& body, Callback done);
    void Put(const std::string& path, const nlohmann::json& body, Callback done);
    /// Any request; the token is added.
    void Send(NetService::Request request, Callback done);

    /// Turns a network answer into a result (the JSON read, the error worded).
    static Result ToResult(const NetService::Response& response);

private:
    struct Waiting {
        NetService::Request request;
        Callback done;
    };
    void SendWithToken(NetService::Request request, Callback done, bool mayRegister);
    void Register();
    void FinishRegistration(const Result& result);

    bool registering = false;
    std::vector<Waiting> waitingForToken;
};
