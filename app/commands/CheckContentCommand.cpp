// citybus check-content [DIR]: checks every content file and how the files
// fit together; one line per problem, exit status 1 when there is any.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "scenes/ContentCheck.h"

namespace {

// An empty folder name stands for the game's own content folder.
struct CheckContentOptions {
    std::string contentDir;
};

// Static because the parser keeps a reference to the field from registration until the arguments
// are read.
CheckContentOptions& Options() {
    static CheckContentOptions options;
    return options;
}

// Collects the problems of the whole run before printing, so one bad file does not hide the
// others. Problems and their count go to stderr, the good result to stdout.
int RunCheckContent(const CheckContentOptions& options) {
    const std::string dir =
        options.contentDir.empty() ? Resources::ContentDir() : options.contentDir;
    Debug::SetConsoleLevel(LogType::Warning);
    Engine engine;
    ContentCheck check(dir);
    check.Run();
    for (const ContentCheck::Problem& problem : check.Problems())
        std::fprintf(stderr, "%s: %s\n", problem.file.c_str(), problem.message.c_str());
    if (!check.Problems().empty()) {
        // The ending follows the count: 1 gives "1 problem in", 3 gives "3 problems in".
        std::fprintf(stderr, "citybus check-content: %zu problem%s in %s\n",
                     check.Problems().size(), check.Problems().size() == 1 ? "" : "s", dir.c_str());
        return 1;
    }
    std::printf("citybus check-content: %d files in %s are good\n", check.FilesChecked(),
                dir.c_str());
    return 0;
}

CommandRegistration checkContentCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "check-content",
        "Check every content file (schemas, references between files, road networks, lights, "
        "scenery, garages); exit status 1 with one line per problem");
    CheckContentOptions& options = Options();
    command->add_option("dir", options.contentDir, "The content folder (default: the game's)");
    // The options are fetched when the callback runs, after parsing has filled them; exitCode is
    // held by reference and must still exist then.
    command->callback([&exitCode] { exitCode = RunCheckContent(Options()); });
}};

}  // namespace
