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
    CLI::Option* frames =
        app.add_option("--frames", headless.frames,
                       "Headless: number of frames to run (50 per second); with --autopilot or "
                       "--replay, stop after them")
            ->check(CLI::PositiveNumber);
    app.add_option("--seed", headless.seed, "Seed of the game's random generator");
    app.add_flag("--autopilot", headless.autopilot,
                 "Headless: the autopilot drives --line of --city with the player's controls");
    app.add_option("--city", headless.city, "The city (content/cities/<city>.json or a path)");
    app.add_option("--line", headless.line, "The line to drive (its number); default the first");
    app.add_option("--bus", headless.bus,
                   "The bus: catalogue number, model (bus3) or name; default the smallest the "
                   "line admits");
    app.add_option("--record", headless.record, "Write the player's inputs of the run to FILE");
    app.add_option("--figures", headless.figures,
                   "With --autopilot: write the run's figures (finished, time, collisions, red "
                   "lights, ticket errors) as one line to FILE");
    app.add_option("--replay", headless.replay,
                   "Headless: play the inputs of a recording back and print the end state");

    int exitCode = 0;
    CommandRegistry::SetUpAll(app, exitCode);
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (!app.get_subcommands().empty()) return exitCode;
    headless.framesGiven = frames->count() > 0;
    if ((headless.autopilot || !headless.replay.empty()) && !headless.enabled) {
        std::fprintf(stderr, "citybus: --autopilot and --replay run headless; add --headless\n");
        return 2;
    }
    if (headless.enabled) return RunHeadless(headless);
    std::fprintf(stderr, "citybus: the windowed game is not built yet; use --headless\n");
    return 1;
}
