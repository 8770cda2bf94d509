// citybus: the game, its headless runs and the developer commands.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "CommandRegistry.h"
#include "HeadlessRun.h"
#include "vehicle/DesktopBindings.h"

int main(int argc, char** argv) {
    CLI::App app{
        "citybus - a city-bus driving game.\n"
        "Without a subcommand it plays: in a window, or headless with --headless."};
    app.set_version_flag("--version", std::string("citybus 0.1"));
    app.footer("\n" + DesktopBindings::HelpText());

    HeadlessOptions headless;
    app.add_flag("--headless", headless.enabled, "Run without a window, audio or GL");
    app.add_option("--frames", headless.frames, "Headless: number of frames to run (50 per second)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", headless.seed, "Seed of the game's random generator");

    int exitCode = 0;
    CommandRegistry::SetUpAll(app, exitCode);
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (!app.get_subcommands().empty()) return exitCode;
    if (headless.enabled) return RunHeadless(headless);
    std::fprintf(stderr, "citybus: the windowed game is not built yet; use --headless\n");
    return 1;
}
