/*
 * Sorts each finished benchmark run into a table keyed by comparison and base name, and prints a
 * speed-up line for the pairs that have both sides. ReportRuns fills the table while the
 * benchmarks run, so PrintComparisons has to follow RunSpecifiedBenchmarks. A run belongs to a
 * comparison when its name holds the reference or contender segment; cutting that segment out
 * gives both sides the same key.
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

/// Seconds per iteration of one benchmark: the median of its repetitions
/// when there is one, else the mean of its runs.
struct Timing {
    // Negative as long as no median has been reported.
    double medianSeconds = -1.0;
    double sumSeconds = 0.0;
    int runs = 0;
    // Needs a median or at least one run, since the mean divides by `runs`. PrintComparisons skips
    // pairs without either before it calls this.
    double Seconds() const { return medianSeconds >= 0.0 ? medianSeconds : sumSeconds / runs; }
};

class ComparingReporter : public benchmark::ConsoleReporter {
public:
    /// Colours only on a terminal.
    explicit ComparingReporter(std::vector<BenchComparison> comparisons)
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular),
          comparisons_(std::move(comparisons)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // The other aggregates (mean, deviation, variation) are no times to compare.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            // The accumulated time covers all iterations of the run: 2 s over 1000 iterations is
            // 0.002 s.
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            for (std::size_t c = 0; c < comparisons_.size(); ++c) {
                const std::string name = run.run_name.str();
                for (const bool contender : {false, true}) {
                    const std::string& kind =
                        contender ? comparisons_[c].contender : comparisons_[c].reference;
                    std::string base;
                    // For the kind "indexed", "Nearest/indexed/64" gives the base "Nearest/64",
                    // and so does "Nearest/linear/64" for "linear".
                    if (!WithoutSegment(name, kind, base)) continue;
                    // The first access creates both sides of the pair, so a side that never ran
                    // stays at zero runs and no median.
                    Timing& timing = timings_[{c, base}][contender];
                    if (median) {
                        timing.medianSeconds = seconds;
                    } else {
                        timing.sumSeconds += seconds;
                        ++timing.runs;
                    }
                }
            }
        }
    }

    void PrintComparisons() const {
        for (const auto& [key, timings] : timings_) {
            const Timing& reference = timings[0];
            const Timing& contender = timings[1];
            // One side may not have run, for instance when a filter left it out; then there is no
            // ratio to print.
            if ((reference.runs == 0 && reference.medianSeconds < 0.0) ||
                (contender.runs == 0 && contender.medianSeconds < 0.0))
                continue;
            const BenchComparison& comparison = comparisons_[key.first];
            const double referenceSeconds = reference.Seconds();
            const double contenderSeconds = contender.Seconds();
            // Above 1 the contender is faster: 8 ms against 2 ms prints 4.00x.
            std::printf("speed-up %-32s %8.2fx  (%s %.4g ms, %s %.4g ms)\n", key.second.c_str(),
                        referenceSeconds / contenderSeconds, comparison.reference.c_str(),
                        referenceSeconds * 1e3, comparison.contender.c_str(),
                        contenderSeconds * 1e3);
        }
    }

private:
    /// `name` without its segment "/kind" (followed by the end or another
    /// segment), in `base`; false when it has no such segment.
    static bool WithoutSegment(const std::string& name, const std::string& kind,
                               std::string& base) {
        const std::string segment = "/" + kind;
        for (std::size_t at = name.find(segment); at != std::string::npos;
             at = name.find(segment, at + 1)) {
            const std::size_t end = at + segment.size();
            // The match must end at a segment border. "/indexed" inside "/indexedOld" is passed
            // over, and the search goes on one character later.
            if (end != name.size() && name[end] != '/') continue;
            base = name.substr(0, at) + name.substr(end);
            return true;
        }
        return false;
    }

    std::vector<BenchComparison> comparisons_;
    /// Per comparison and base name: [0] the reference, [1] the contender.
    std::map<std::pair<std::size_t, std::string>, std::array<Timing, 2>> timings_;
};

}  // namespace

int BenchMain(int argc, char** argv, std::vector<BenchComparison> comparisons) {
    Debug::SetConsoleLevel(LogType::Warning);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so anything left is a mistake and ends the
    // program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ComparingReporter reporter(std::move(comparisons));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintComparisons();
    benchmark::Shutdown();
    return 0;
}
