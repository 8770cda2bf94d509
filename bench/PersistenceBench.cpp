// Cost of the game's own save mapping on top of the save format: a profile's
// vehicle list turned into file bytes and back (every save-data event writes
// it), and loading the three profiles from the settings store at start.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/GameProfiles.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/SettingsStore.h"
#include "vehicle/VehiclesManager.h"

namespace {

using Records = std::vector<VehiclesManager::VehicleData>;

Records MakeRecords(int count) {
    Records records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& record = records[static_cast<std::size_t>(i)];
        record.truckId = i + 1;
        record.prefabName = "CitySolo12";
        record.SetPosition(1.0f * i, 0.0f, -2.0f * i);
        record.SetRotation(0.0f, 0.70710677f, 0.0f, 0.70710677f);
        record.currentFuel = 100.0f + i;
    }
    return records;
}

void VehicleListEncode(benchmark::State& state) {
    const Records records = MakeRecords(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto bytes = OrvFileFormat<Records>::Encode(records);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(VehicleListEncode)->Arg(1)->Arg(100);

void VehicleListDecode(benchmark::State& state) {
    const auto bytes =
        OrvFileFormat<Records>::Encode(MakeRecords(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        auto records = OrvFileFormat<Records>::Decode(bytes.Value());
        benchmark::DoNotOptimize(records);
    }
}
BENCHMARK(VehicleListDecode)->Arg(1)->Arg(100);

void ProfilesLoad(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "citybus-bench-XXXXXX");
    // Never fall back to the player's real data folder.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "cannot create a temporary data folder\n");
        std::exit(1);
    }
    setenv("CITYBUS_DATA_DIR", pattern.c_str(), 1);
    SettingsStore::Close();
    Engine engine;
    SceneManager::CreateScene("NewMenu");
    {
        GameProfiles profiles;
        for (const char* name : {"Anna", "Bob", "Eve"})
            profiles.CreateSlot(name, "", "avatar");
    }
    for (auto _ : state) {
        GameProfiles profiles;
        benchmark::DoNotOptimize(profiles.GetProfiles().data());
    }
    SettingsStore::Close();
    unsetenv("CITYBUS_DATA_DIR");
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
}
BENCHMARK(ProfilesLoad);

}  // namespace

BENCHMARK_MAIN();
