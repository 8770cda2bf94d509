/*
 * Reads and writes the online options and the registration directly in OrvPlayerPrefs, with no
 * copy in memory. Each setter flushes at once, so a change does not wait for some later save.
 */
#include "persistence/OnlineSettings.h"

#include "persistence/OrvPlayerPrefs.h"
#include "platform/net/CurlNetService.h"
#include "platform/net/Network.h"

std::string OnlineSettings::ServerAddress() {
    return OrvPlayerPrefs::GetString(kServerKey);
}

// Addresses are compared in normalized form, so another spelling that normalizes alike keeps the
// registration. The old address must be read before the new one is stored.
void OnlineSettings::SetServerAddress(const std::string& address) {
    // The token was given by one server and goes to no other: a new
    // server means registering anew.
    if (CurlNetService::NormalizeAddress(address) !=
        CurlNetService::NormalizeAddress(ServerAddress()))
        ClearRegistration();
    OrvPlayerPrefs::SetString(kServerKey, address);
    OrvPlayerPrefs::Save();
    Network::Service().SetServerAddress(address);
}

bool OnlineSettings::AnalyticsOptIn() {
    // Only a stored 1 counts as consent.
    return OrvPlayerPrefs::GetInt(kAnalyticsKey) == 1;
}

void OnlineSettings::SetAnalyticsOptIn(bool optIn) {
    OrvPlayerPrefs::SetInt(kAnalyticsKey, optIn ? 1 : 0);
    OrvPlayerPrefs::Save();
}

std::string OnlineSettings::Token() {
    return OrvPlayerPrefs::GetString(kTokenKey);
}

std::string OnlineSettings::InstallationId() {
    return OrvPlayerPrefs::GetString(kIdKey);
}

void OnlineSettings::SetRegistration(const std::string& token, const std::string& id) {
    OrvPlayerPrefs::SetString(kTokenKey, token);
    OrvPlayerPrefs::SetString(kIdKey, id);
    // One flush after both writes covers the token and its id together.
    OrvPlayerPrefs::Save();
}

void OnlineSettings::ClearRegistration() {
    OrvPlayerPrefs::DeleteKey(kTokenKey);
    OrvPlayerPrefs::DeleteKey(kIdKey);
    OrvPlayerPrefs::Save();
}
