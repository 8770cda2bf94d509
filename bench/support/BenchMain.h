#pragma once

/// Runs the registered benchmarks with the console reporter and then, for
/// every pair named "<name>/linear" and "<name>/indexed", prints how many
/// times faster the indexed version is. The game's log is kept to warnings.
int BenchMain(int argc, char** argv);
