// Writing and reading a profile's vehicle file of 10,000 records (far more than
// a player owns, so the per-record cost shows).
#include <benchmark/benchmark.h>

#include "persistence/SaveRecordLayouts.h"
#include "platform/serialization/NrbfRecordList.h"

namespace {

// Measures NrbfRecordList writing and reading the same generated fleet in the vehicle layout.
// Fleet builds the records, WriteVehicles serialises them in each iteration, and ReadVehicles
// parses one file written before its loop. Both report records and bytes per second, so the two
// directions can be compared.
constexpr int kVehicles = 10000;

std::vector<NrbfRecordList::Record> Fleet() {
    const NrbfRecordLayout& layout = SaveRecordLayouts::VehicleData();
    const char* prefabs[] = {"Bus_Solaris", "Bus_Citaro", "Bus_Ikarus", "Bus_Jelcz"};
    std::vector<NrbfRecordList::Record> fleet;
    for (int i = 0; i < kVehicles; ++i) {
        // Starting from the layout's initial record leaves the fields not set below at their
        // initial values; the others vary with `i`, so the records differ from one another.
        NrbfRecordList::Record record = layout.InitialRecord();
        record[layout.IndexOf("truckId")] = NrbfField::Of(NrbfPrimitive::Int32(i + 1));
        record[layout.IndexOf("prefabName")] = NrbfField::String(prefabs[i % 4]);
        record[layout.IndexOf("position_x")] = NrbfField::Of(NrbfPrimitive::Single(i * 0.5f));
        // Cycles through 0 to 96: with `i` at 100 the value is 3.
        record[layout.IndexOf("engineDamage")] = NrbfField::Of(NrbfPrimitive::Int32(i % 97));
        fleet.push_back(std::move(record));
    }
    return fleet;
}

void WriteVehicles(benchmark::State& state) {
    const std::vector<NrbfRecordList::Record> fleet = Fleet();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto written = NrbfRecordList::Write(SaveRecordLayouts::VehicleData(), fleet);
        // Every iteration writes the same fleet, so the last size stands for each of them in the
        // byte total.
        bytes = written.Value().size();
        benchmark::DoNotOptimize(written);
    }
    state.SetItemsProcessed(state.iterations() * kVehicles);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(WriteVehicles)->Unit(benchmark::kMillisecond);

void ReadVehicles(benchmark::State& state) {
    const auto file = NrbfRecordList::Write(SaveRecordLayouts::VehicleData(), Fleet());
    for (auto _ : state) {
        auto contents = NrbfRecordList::Read(SaveRecordLayouts::VehicleData(), file.Value());
        benchmark::DoNotOptimize(contents);
    }
    state.SetItemsProcessed(state.iterations() * kVehicles);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Value().size()));
}
BENCHMARK(ReadVehicles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
