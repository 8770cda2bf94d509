/*
 * Runs the benchmarks through a console reporter that also remembers the time of each linear and
 * indexed run. ReportRuns fills `pairs_` while the library works through the benchmarks, and
 * PrintSpeedups reads it once they have finished.
 */
#include "support/BenchMain.h"

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "platform/runtime/Debug.h"

namespace {

class SpeedupReporter : public benchmark::ConsoleReporter {
public:
    /// Colours only on a terminal.
    SpeedupReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            const std::string name = run.benchmark_name();
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (const char* kind : {"/linear", "/indexed"}) {
                const std::size_t at = name.find(kind);
                // The text before the suffix is the key, so "BakeGrid50/linear/iterations:1" and
                // "BakeGrid50/indexed" share "BakeGrid50". The comparison with 'l' picks slot 1
                // for linear and slot 0 for indexed.
                if (at != std::string::npos) pairs_[name.substr(0, at)][kind[1] == 'l'] = seconds;
            }
        }
    }

    void PrintSpeedups() const {
        for (const auto& [name, times] : pairs_) {
            const double indexed = times[0], linear = times[1];
            // A half that was filtered out or failed still holds the zero the map gave it, so no
            // ratio is printed for that pair.
            if (indexed <= 0.0 || linear <= 0.0) continue;
            std::printf("speed-up %-32s %8.1fx  (linear %.3f ms, indexed %.3f ms)\n", name.c_str(),
                        linear / indexed, linear * 1e3, indexed * 1e3);
        }
    }

private:
    /// Seconds per iteration by base name: [0] indexed, [1] linear.
    std::map<std::string, std::array<double, 2>> pairs_;
};

}  // namespace

int BenchMain(int argc, char** argv) {
    Debug::SetConsoleLevel(LogType::Warning);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SpeedupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSpeedups();
    benchmark::Shutdown();
    return 0;
}
