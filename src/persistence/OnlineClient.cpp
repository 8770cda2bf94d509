/*
 * Sends JSON requests to the services server under the installation's token and turns each answer
 * into a Result. Get, Post and Put all end in SendWithToken, which either sends at once or parks
 * the call in waitingForToken while Register fetches a token. FinishRegistration then empties that
 * queue, resending the calls or failing them. The token is kept in OnlineSettings rather than
 * here, so it outlives the client object.
 */
#include "persistence/OnlineClient.h"

#include <memory>

#include "persistence/OnlineSettings.h"
#include "platform/net/Network.h"
#include "platform/net/ServicesProtocol.h"
#include "platform/runtime/Debug.h"

namespace {

std::unique_ptr<OnlineClient>& Instance() {
    static std::unique_ptr<OnlineClient> instance;
    return instance;
}

constexpr int kUnauthorized = 401;

}  // namespace

OnlineClient& OnlineClient::getInstance() {
    if (!Instance()) Instance() = std::make_unique<OnlineClient>();
    return *Instance();
}

void OnlineClient::ResetInstance() {
    Instance().reset();
}

NetService::State OnlineClient::State() const {
    return Network::Service().GetState();
}

bool OnlineClient::IsOnline() const {
    const NetService::State state = State();
    // Connecting counts as online, so calls are not held back before the first answer has come.
    return state == NetService::State::Online || state == NetService::State::Connecting;
}

bool OnlineClient::IsSignedIn() const {
    // Judged from the stored token alone: one the server has forgotten still counts until a 401
    // answer clears it.
    return IsOnline() && !OnlineSettings::Token().empty();
}

std::string OnlineClient::StatusText() const {
    switch (State()) {
        case NetService::State::Offline:
            return "OFFLINE";
        case NetService::State::Connecting:
            return "CONNECTING...";
        case NetService::State::Online:
            return "ONLINE";
        case NetService::State::Unreachable:
            return "SERVER UNREACHABLE";
    }
    return "OFFLINE";
}

// Sorts an answer into three cases: no answer at all (offline, with the body left null), a
// success, or a refusal worded by the server's own "error" string when it sent one.
OnlineClient::Result OnlineClient::ToResult(const NetService::Response& response) {
    Result result;
    result.status = response.status;
    if (response.error != NetService::Error::None) {
        result.offline = true;
        result.error = response.error == NetService::Error::Offline
                           ? "You are offline."
                           : "The server could not be reached (" + response.message + ").";
        return result;
    }
    // With exceptions switched off, malformed text gives a discarded value; it becomes null below
    // so that callers have one empty case to test.
    result.body = nlohmann::json::parse(response.body, nullptr, false);
    if (result.body.is_discarded()) result.body = nullptr;
    // Success needs readable JSON as well as a good status: a 200 with an empty body ends as not
    // ok, with the error "The server answered 200."
    result.ok = response.Ok() && !result.body.is_null();
    if (result.ok) return result;
    if (result.body.is_object() && result.body.contains("error") &&
        result.body["error"].is_string())
        result.error = result.body["error"].get<std::string>();
    else
        result.error = "The server answered " + std::to_string(response.status) + ".";
    return result;
}

void OnlineClient::Get(const std::string& path,
                       std::vector<std::pair<std::string, std::string>> query, Callback done) {
    NetService::Request request;
    request.method = "GET";
    request.path = path;
    request.query = std::move(query);
    Send(std::move(request), std::move(done));
}

void OnlineClient::Post(const std::string& path, const nlohmann::json& body, Callback done) {
    NetService::Request request;
    request.method = "POST";
    request.path = path;
    request.body = body.dump();
    Send(std::move(request), std::move(done));
}

void OnlineClient::Put(const std::string& path, const nlohmann::json& body, Callback done) {
    NetService::Request request;
    request.method = "PUT";
    request.path = path;
    request.body = body.dump();
    Send(std::move(request), std::move(done));
}

void OnlineClient::Send(NetService::Request request, Callback done) {
    SendWithToken(std::move(request), std::move(done), true);
}

// mayRegister allows one recovery from a 401. Repeated and formerly queued calls pass false, so a
// second 401 goes to the caller instead of starting an endless round of registrations.
void OnlineClient::SendWithToken(NetService::Request request, Callback done, bool mayRegister) {
    const std::string token = OnlineSettings::Token();
    // While a registration is running even a stored token is not used; the call waits for the
    // outcome.
    if (token.empty() || registering) {
        waitingForToken.push_back({std::move(request), std::move(done)});
        Register();
        return;
    }
    request.bearerToken = token;
    // The request is moved into the network call, so a copy is kept for a possible repeat.
    NetService::Request again = request;
    Network::Service().Send(std::move(request), [this, again = std::move(again), done, mayRegister,
                                                 token](const NetService::Response& response) {
        // Several calls may fail with the same old token. The first clears it; a later one finds
        // the stored token empty or already replaced, leaves it alone and is queued or sent with
        // the new one.
        if (response.error == NetService::Error::None && response.status == kUnauthorized &&
            mayRegister) {
            // The server lost this installation: register anew and ask once more.
            if (OnlineSettings::Token() == token) OnlineSettings::ClearRegistration();
            NetService::Request retry = again;
            retry.bearerToken.clear();
            SendWithToken(std::move(retry), done, false);
            return;
        }
        if (done) done(ToResult(response));
    });
}

void OnlineClient::Register() {
    if (registering) return;
    // Set before sending, so calls made in the meantime join the queue instead of registering a
    // second time.
    registering = true;
    NetService::Request request;
    request.method = "POST";
    request.path = ServicesProtocol::kRegisterPath;
    request.body = "{}";
    // Goes straight to the network, because SendWithToken would queue this request behind the very
    // token it is meant to fetch.
    Network::Service().Send(std::move(request), [this](const NetService::Response& response) {
        FinishRegistration(ToResult(response));
    });
}

void OnlineClient::FinishRegistration(const Result& result) {
    // Must be cleared before the queue is resent, or SendWithToken would park every call again
    // with no registration under way.
    registering = false;
    // The object test comes first because value() throws on other JSON types. A token of any
    // length but 64 is refused.
    const bool registered = result.ok && result.body.is_object() &&
                            result.body.value("token", std::string()).size() == 64 &&
                            result.body.contains("id") && result.body["id"].is_string();
    if (registered) {
        OnlineSettings::SetRegistration(result.body["token"].get<std::string>(),
                                        result.body["id"].get<std::string>());
    } else if (!result.offline) {
        Debug::LogWarning("Online services: registration failed: " + result.error);
    }
    std::vector<Waiting> waiting;
    // The queue is taken out first, since a callback may make new calls that append to
    // waitingForToken during the loop.
    waiting.swap(waitingForToken);
    for (Waiting& call : waiting) {
        if (registered) {
            SendWithToken(std::move(call.request), std::move(call.done), false);
            continue;
        }
        // The answer may have been a success without a usable token or id, so ok is forced to
        // false and an empty error gets its own wording.
        Result failed = result;
        failed.ok = false;
        if (failed.error.empty()) failed.error = "The server did not register this game.";
        if (call.done) call.done(failed);
    }
}
