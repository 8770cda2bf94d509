#pragma once
// Shared by the storage tests: a throw-away data folder and a log recorder.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Debug.h"
#include "platform/storage/SettingsStore.h"

/// Points CITYBUS_DATA_DIR at a fresh temporary folder for one test and
/// closes the settings store around it, so every test starts from nothing.
class TempDataDirTest : public testing::Test {
protected:
    void SetUp() override {
        SettingsStore::Close();
        std::string pattern = (std::filesystem::temp_directory_path() / "citybus-test-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        UseDataDir(root_ / "data");
    }
    void TearDown() override {
        SettingsStore::Close();
        SettingsStore::SetBusyTimeout(SettingsStore::kDefaultBusyTimeoutMs);
        unsetenv("CITYBUS_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    void UseDataDir(const std::filesystem::path& folder) {
        dataDir_ = folder;
        setenv("CITYBUS_DATA_DIR", folder.c_str(), 1);
    }
    std::string StoreFile() const { return (dataDir_ / SettingsStore::kFileName).string(); }

    std::filesystem::path root_;
    std::filesystem::path dataDir_;
};

/// Records every log entry made while it lives.
class LogRecorder {
public:
    struct Entry {
        LogType type;
        std::string message;
    };
    LogRecorder() {
        token_ = Debug::logMessageReceived.AddListener(
            [this](const std::string& message, const std::string&, LogType type) {
                entries_.push_back({type, message});
            });
    }
    ~LogRecorder() { Debug::logMessageReceived.RemoveListener(token_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    /// Whether an entry of `type` contains `text`.
    bool Has(LogType type, const std::string& text) const {
        for (const Entry& entry : entries_) {
            if (entry.type == type && entry.message.find(text) != std::string::npos) return true;
        }
        return false;
    }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    Event<const std::string&, const std::string&, LogType>::ListenerToken token_ = 0;
};
