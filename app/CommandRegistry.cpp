#include "CommandRegistry.h"

std::vector<CommandRegistry::Setup>& CommandRegistry::List() {
    // Function-local so registrations from any file's static initialisers
    // find it constructed.
    static std::vector<Setup> list;
    return list;
}

void CommandRegistry::Add(Setup setup) {
    List().push_back(std::move(setup));
}

void CommandRegistry::SetUpAll(CLI::App& app, int& exitCode) {
    for (const Setup& setup : List())
        setup(app, exitCode);
}
