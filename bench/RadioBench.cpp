// Cost of the bus radio's own stations: each makes its music as it plays,
// on the main thread at the end of a frame, so a second of it must cost far
// less than a second. Reported as how many times faster than it plays it is
// made and, as the quality bought, its loudness (RMS, the stations stand
// near 0.16) and its peak (below 1: nothing clips).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "services/radio/RadioProgramme.h"
#include "services/radio/SingleRadioStation.h"

namespace {

using Style = SingleRadioStation::Style;

/// The seconds of music made per benchmark iteration.
constexpr double kSeconds = 10.0;

void BM_StationMusic(benchmark::State& state) {
    SingleRadioStation station;
    station.style = static_cast<Style>(state.range(0));
    station.seed = 1187;
    state.SetLabel(SingleRadioStation::StyleNames()[static_cast<std::size_t>(state.range(0))]);
    double onAir = 0.0, sum = 0.0, peak = 0.0, samples = 0.0;
    for (auto _ : state) {
        const auto programme = station.Tune(onAir, "");
        std::vector<float> out(static_cast<std::size_t>(kSeconds * programme->SampleRate()) * 2);
        programme->Read(out);
        benchmark::DoNotOptimize(out.data());
        for (float s : out) {
            sum += static_cast<double>(s) * s;
            peak = std::max(peak, static_cast<double>(std::fabs(s)));
        }
        samples += static_cast<double>(out.size());
        onAir += 97.0;
    }
    // Seconds of music made in a second of a core: 100 is 1 % of a core.
    state.counters["times_real_time"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
    state.counters["rms"] = std::sqrt(sum / samples);
    state.counters["peak"] = peak;
}
BENCHMARK(BM_StationMusic)
    ->Arg(static_cast<int>(Style::Calm))
    ->Arg(static_cast<int>(Style::Upbeat))
    ->Arg(static_cast<int>(Style::News))
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
