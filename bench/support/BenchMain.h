#pragma once
#include <string>
#include <vector>

/// Two versions of one workload compared side by side: the benchmarks named
/// "<name>/<reference>" and "<name>/<contender>" (a name segment each, the
/// rest of the names equal).
struct BenchComparison {
    std::string reference = "linear";
    std::string contender = "indexed";
};

/// Runs the registered benchmarks with the console reporter and then, for
/// every pair of each comparison, prints how many times faster the contender
/// is than the reference. With repetitions the medians are compared (the
/// runs' mean without them). The game's log is kept to warnings.
int BenchMain(int argc, char** argv, std::vector<BenchComparison> comparisons = {{}});
