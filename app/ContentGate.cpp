#include "ContentGate.h"

#include <cstdio>

#include "core/ContentCheck.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"

bool ContentGate::Passes() {
    const std::string dir = Resources::ContentDir();
    std::vector<ContentCheck::Problem> problems;
    {
        // The check builds and bakes in a scene of its own.
        Engine engine;
        ContentCheck check(dir);
        check.Run();
        problems = check.Problems();
    }
    if (problems.empty()) return true;
    for (const ContentCheck::Problem& problem : problems)
        std::fprintf(stderr, "%s: %s\n", problem.file.c_str(), problem.message.c_str());
    std::fprintf(stderr,
                 "citybus: the game does not start: %zu problem%s in the content folder %s "
                 "(citybus check-content lists the same)\n",
                 problems.size(), problems.size() == 1 ? "" : "s", dir.c_str());
    return false;
}
