/*
 * Forwards each call to `SettingsStore` and keeps no copy of a value, so what a getter returns is
 * what the store holds at that moment. Setters and `DeleteKey` do not flush; a caller that needs
 * its changes on disk ends with `Save`.
 */
#include "persistence/OrvPlayerPrefs.h"

#include "platform/storage/SettingsStore.h"

bool OrvPlayerPrefs::HasKey(std::string_view key, bool forceCloud) {
    (void)forceCloud;
    return SettingsStore::HasKey(key);
}

int OrvPlayerPrefs::GetInt(std::string_view key, bool forceCloud) {
    (void)forceCloud;
    return SettingsStore::GetInt(key);
}

void OrvPlayerPrefs::SetInt(std::string_view key, int value, bool forceCloud) {
    (void)forceCloud;
    SettingsStore::SetInt(key, value);
}

float OrvPlayerPrefs::GetFloat(std::string_view key) {
    return SettingsStore::GetFloat(key);
}

void OrvPlayerPrefs::SetFloat(std::string_view key, float value) {
    SettingsStore::SetFloat(key, value);
}

std::string OrvPlayerPrefs::GetString(std::string_view key) {
    return SettingsStore::GetString(key);
}

void OrvPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    SettingsStore::SetString(key, value);
}

void OrvPlayerPrefs::DeleteKey(std::string_view key) {
    SettingsStore::DeleteKey(key);
}

bool OrvPlayerPrefs::Save() {
    return SettingsStore::Save();
}

// Drops the result of the flush, so a caller that must know whether the write worked uses `Save`.
void OrvPlayerPrefs::Synchronize() {
    if (useCloud) SettingsStore::Save();
}
