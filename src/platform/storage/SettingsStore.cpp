/*
 * Serves typed settings from memory and writes changes to a database only when they are flushed.
 * One mutex guards a single StoreState; reads and changes go through WithStore, which locks it,
 * opens the store on first use and runs the given work. Setters change `values` and record the
 * same change in `pending`; FlushLocked hands `pending` to the database and clears it only when
 * the write succeeded. Functions ending in Locked expect the caller to hold the mutex, which is
 * not recursive, so work run under it must not call the public functions.
 */
#include "platform/storage/SettingsStore.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/Debug.h"
#include "platform/storage/PersistentDataFolder.h"
#include "platform/storage/detail/SettingsDatabase.h"
#include "platform/storage/detail/SettingsValues.h"

namespace {

/// Log lines gathered under the store's lock and written once it is
/// released, so a log listener may use the store itself.
class DeferredLog {
public:
    // Lines come out by severity, notes first and errors last, not in the order they were
    // gathered.
    ~DeferredLog() {
        for (const std::string& note : notes_)
            Debug::Log(note);
        for (const std::string& warning : warnings_)
            Debug::LogWarning(warning);
        for (const std::string& error : errors_)
            Debug::LogError(error);
    }
    void Note(std::string text) { notes_.push_back(std::move(text)); }
    void Warning(std::string text) { warnings_.push_back(std::move(text)); }
    void Error(std::string text) { errors_.push_back(std::move(text)); }

private:
    std::vector<std::string> notes_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
};

// `values` is what callers see; `pending` and `clearAllPending` say how it differs from what was
// last saved.
struct StoreState {
    std::mutex mutex;
    // Set even when opening fails, so the attempt is not repeated on each call; ResetLocked allows
    // a new one.
    bool opened = false;
    std::string path;
    std::unique_ptr<SettingsDatabase> database;
    SettingsValues values;
    // The latest change for each key; an empty optional stands for a deletion.
    SettingsChanges pending;
    // The clear is applied before `pending`: DeleteAll followed by SetInt("a", 1) leaves "a" alone
    // in the file.
    bool clearAllPending = false;
    // Limits the memory-only warning to one for each opening of the store.
    bool warnedInMemorySave = false;
    // ResetLocked does not touch this, so a chosen timeout outlives Close.
    int busyTimeoutMs = SettingsStore::kDefaultBusyTimeoutMs;

    ~StoreState();
};

// Built on first use, which C++ makes thread-safe for a local static, and destroyed at normal
// exit, where the destructor does a last write.
StoreState& State() {
    static StoreState state;
    return state;
}

std::string StorePath() {
    return PersistentDataFolder::ResolvedPath() + "/" + SettingsStore::kFileName;
}

// After a failure `database` stays null, which is how the other functions recognise a store that
// lives in memory only.
void OpenLocked(StoreState& state, DeferredLog& log) {
    if (state.opened) return;
    state.opened = true;
    state.path = StorePath();
    std::string error;
    if (!PersistentDataFolder::Ensure(&error)) {
        log.Error("settings store: " + error +
                  "; settings are kept in memory for this run and will not be saved");
        return;
    }
    std::vector<std::string> notes;
    state.database =
        SettingsDatabase::Open(state.path, state.busyTimeoutMs, state.values, notes, error);
    for (std::string& note : notes)
        log.Warning("settings store: " + std::move(note));
    if (!state.database) {
        log.Error("settings store: cannot open " + state.path + ": " + error +
                  "; settings are kept in memory for this run and will not be saved");
    }
}

// A pending DeleteAll counts as one change, however many keys it removes.
std::size_t PendingCount(const StoreState& state) {
    return state.pending.size() + (state.clearAllPending ? 1 : 0);
}

/// Writes what is pending; true when nothing is left pending.
bool FlushLocked(StoreState& state, DeferredLog& log) {
    if (state.pending.empty() && !state.clearAllPending) return true;
    if (!state.database) {
        if (!state.warnedInMemorySave) {
            log.Warning("settings store: running in memory only; changes are not saved");
        }
        state.warnedInMemorySave = true;
        return false;
    }
    std::string error;
    // Locked and Failed both leave `pending` as it is, so the next flush tries the same changes
    // again.
    switch (state.database->Write(state.clearAllPending, state.pending, error)) {
        case SettingsDatabase::WriteOutcome::Written:
            state.pending.clear();
            state.clearAllPending = false;
            return true;
        case SettingsDatabase::WriteOutcome::Locked:
            log.Warning("settings store: " + state.path + " is locked by another process (" +
                        error + "); " + std::to_string(PendingCount(state)) +
                        " changes stay pending until the next save");
            return false;
        case SettingsDatabase::WriteOutcome::Failed:
            break;
    }
    log.Error("settings store: cannot write " + state.path + ": " + error + "; " +
              std::to_string(PendingCount(state)) + " changes stay pending");
    return false;
}

// Destroying the database closes its connection. Changes still pending are dropped, so the caller
// flushes first.
void ResetLocked(StoreState& state) {
    state.database.reset();
    state.values.clear();
    state.pending.clear();
    state.clearAllPending = false;
    state.opened = false;
    state.warnedInMemorySave = false;
    state.path.clear();
}

StoreState::~StoreState() {
    // The process is ending: write what is pending. The log may already be
    // gone, so a failure goes straight to standard error.
    if (!database || (pending.empty() && !clearAllPending)) return;
    std::string error;
    if (database->Write(clearAllPending, pending, error) !=
        SettingsDatabase::WriteOutcome::Written) {
        std::fprintf(stderr, "error: settings store: %zu changes were not saved: %s\n",
                     PendingCount(*this), error.c_str());
    }
}

/// Runs `work(state)` with the store open and locked.
template <class Work>
auto WithStore(Work work) {
    // Declared before the guard and therefore destroyed after it: the lines are written once the
    // mutex is free.
    DeferredLog log;
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    OpenLocked(state, log);
    return work(state);
}

template <class T>
T GetTyped(std::string_view key, T defaultValue) {
    return WithStore([&](StoreState& state) {
        auto found = state.values.find(key);
        if (found == state.values.end()) return defaultValue;
        // get_if gives null when the key holds another type, so an int 3 read as a float yields
        // the default and not 3.0.
        const T* typed = std::get_if<T>(&found->second);
        return typed ? *typed : defaultValue;
    });
}

void SetValue(std::string_view key, SettingsValue value) {
    WithStore([&](StoreState& state) {
        std::string owned(key);
        // `pending` takes copies; the moves come last because they may empty both `owned` and
        // `value`.
        state.pending.insert_or_assign(owned, value);
        state.values.insert_or_assign(std::move(owned), std::move(value));
    });
}

}  // namespace

int SettingsStore::GetInt(std::string_view key, int defaultValue) {
    return GetTyped<int>(key, defaultValue);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) {
    return GetTyped<float>(key, defaultValue);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) {
    // Stored text has the type std::string, and GetTyped matches types exactly, so the default is
    // converted first.
    return GetTyped<std::string>(key, std::string(defaultValue));
}

void SettingsStore::SetInt(std::string_view key, int value) {
    SetValue(key, value);
}
void SettingsStore::SetFloat(std::string_view key, float value) {
    SetValue(key, value);
}
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    SetValue(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) {
    return WithStore([&](StoreState& state) { return state.values.contains(key); });
}

std::vector<std::string> SettingsStore::Keys() {
    // The keys are copied under the lock and sorted after its release, which keeps the locked
    // stretch short.
    std::vector<std::string> keys = WithStore([](StoreState& state) {
        std::vector<std::string> all;
        all.reserve(state.values.size());
        for (const auto& [key, value] : state.values)
            all.push_back(key);
        return all;
    });
    std::sort(keys.begin(), keys.end());
    return keys;
}

void SettingsStore::DeleteKey(std::string_view key) {
    WithStore([&](StoreState& state) {
        auto found = state.values.find(key);
        if (found == state.values.end()) return;
        state.values.erase(found);
        // Replaces an earlier unsaved value of the same key, so only the deletion reaches the
        // file.
        state.pending.insert_or_assign(std::string(key), std::nullopt);
    });
}

void SettingsStore::DeleteAll() {
    WithStore([](StoreState& state) {
        state.values.clear();
        // Earlier unsaved changes go, as the clear would undo them anyway; later ones gather
        // afresh and are applied after it.
        state.pending.clear();
        state.clearAllPending = true;
    });
}

bool SettingsStore::Save() {
    // Repeats the steps of WithStore because the flush needs the log as well.
    DeferredLog log;
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    OpenLocked(state, log);
    return FlushLocked(state, log);
}

void SettingsStore::Close() {
    DeferredLog log;
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    // A store that is not open is not opened just to be closed.
    if (!state.opened) return;
    // Without a database this error is skipped; FlushLocked has its own warning for that case.
    if (!FlushLocked(state, log) && state.database) {
        log.Error("settings store: closed with " + std::to_string(PendingCount(state)) +
                  " changes that could not be saved");
    }
    ResetLocked(state);
}

bool SettingsStore::IsPersistent() {
    // Opens the store if need be, so the answer reflects a real attempt.
    return WithStore([](StoreState& state) { return state.database != nullptr; });
}

std::size_t SettingsStore::PendingChangeCount() {
    return WithStore([](StoreState& state) { return PendingCount(state); });
}

std::string SettingsStore::FilePath() {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    // Asking for the path does not open the store. An open store keeps the path it was opened
    // with, even if the environment has changed since.
    return state.opened ? state.path : StorePath();
}

void SettingsStore::SetBusyTimeout(int milliseconds) {
    StoreState& state = State();
    std::lock_guard lock(state.mutex);
    // Kept for the next opening, and passed on at once to a connection that is already open.
    state.busyTimeoutMs = milliseconds;
    if (state.database) state.database->SetBusyTimeout(milliseconds);
}
