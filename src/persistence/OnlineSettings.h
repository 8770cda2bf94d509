#pragma once
#include <string>

/// The player's online options and this installation's identity, in the
/// settings store:
/// - "online_server": the services server's address ("" plays offline, the
///   default); `citybus --server ADDRESS` sets it.
/// - "online_analytics": 1 when the player agreed to send usage events to the
///   server (off by default; they are always written to the local file).
/// - "online_token", "online_id": the token and public id the server gave at
///   registration. The token is sent only to the server, never logged or shown.
class OnlineSettings {
public:
    static constexpr const char* kServerKey = "online_server";
    static constexpr const char* kAnalyticsKey = "online_analytics";
    static constexpr const char* kTokenKey = "online_token";
    static constexpr const char* kIdKey = "online_id";

    static std::string ServerAddress();
    /// Stores the address, flushes and points the network at it. Another
    /// server than before forgets the registration (its token is the old
    /// server's and is never sent to another).
    static void SetServerAddress(const std::string& address);
    static bool AnalyticsOptIn();
    static void SetAnalyticsOptIn(bool optIn);
    static std::string Token();
    static std::string InstallationId();
    /// Stores a registration and flushes.
    static void SetRegistration(const std::string& token, const std::string& id);
    /// Forgets the registration (the server no longer knows the token).
    static void ClearRegistration();
};
