// Cost of a settings-store flush: the wallet, a profile save or the end of a
// line write a batch of changed keys in one transaction.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/SettingsStore.h"

namespace {

// Times the settings store on batches of keys inside a throwaway data folder. Each benchmark first
// creates a TempDataDir, which points CITYBUS_DATA_DIR at a new folder and removes it at the end,
// then rewrites one fixed key list with a new value per round. The two flush benchmarks time Save
// alone and pause the clock while setting the keys; the third times the setters and does not call
// Save.
constexpr int kChangedKeys = 1000;

class TempDataDir {
public:
    TempDataDir() {
        // mkdtemp overwrites the six trailing X characters in place, so the string holds the real
        // folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "citybus-bench-XXXXXX");
        // Never fall back to the player's real data folder.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "cannot create a temporary data folder\n");
            std::exit(1);
        }
        path_ = pattern;
        setenv("CITYBUS_DATA_DIR", path_.c_str(), 1);
        // Closed after the variable changes, so that a store opened earlier is not carried on into
        // the benchmark.
        SettingsStore::Close();
    }
    // The store is closed before its folder is deleted, and the error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~TempDataDir() {
        SettingsStore::Close();
        unsetenv("CITYBUS_DATA_DIR");
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

private:
    std::filesystem::path path_;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kChangedKeys; ++i)
        keys.push_back("task_1_line" + std::to_string(i));
    return keys;
}

void BM_Flush1000ChangedInts(benchmark::State& state) {
    TempDataDir folder;
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new number each round makes every key differ from its last value, so Save has the
        // whole batch to write.
        ++round;
        for (const std::string& key : keys)
            SettingsStore::SetInt(key, round);
        state.ResumeTiming();
        if (!SettingsStore::Save()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * kChangedKeys);
}
BENCHMARK(BM_Flush1000ChangedInts)->Unit(benchmark::kMillisecond);

void BM_Flush1000ChangedStrings(benchmark::State& state) {
    TempDataDir folder;
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string value = "{\"1\":\"Player " + std::to_string(++round) + "\"}";
        for (const std::string& key : keys)
            SettingsStore::SetString(key, value);
        state.ResumeTiming();
        if (!SettingsStore::Save()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * kChangedKeys);
}
BENCHMARK(BM_Flush1000ChangedStrings)->Unit(benchmark::kMillisecond);

void BM_Set1000Ints(benchmark::State& state) {
    TempDataDir folder;
    const std::vector<std::string> keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (const std::string& key : keys)
            SettingsStore::SetInt(key, round);
    }
    state.SetItemsProcessed(state.iterations() * kChangedKeys);
}
BENCHMARK(BM_Set1000Ints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
