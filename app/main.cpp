// citybus: the game, its headless runs and the developer commands.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "CommandRegistry.h"
#include "GameApp.h"
#include "HeadlessRun.h"
#include "vehicle/DesktopBindings.h"

namespace {

void AddPlayOptions(CLI::App& app, FreeDriveOptions& play) {
    app.add_option("--city", play.city,
                   "Content path of the city to drive in (default: the first of the catalogue)");
    app.add_option("--bus", play.bus, "Content path of the bus model (default: buses/bus1)");
    app.add_option("--screenshot", play.screenshotDir,
                   "Drive a few seconds, write chase, in-cab and night screenshots into this "
                   "folder and quit");
    app.add_option("--width", play.width, "Window width in pixels")->check(CLI::Range(320, 7680));
    app.add_option("--height", play.height, "Window height in pixels")
        ->check(CLI::Range(240, 4320));
    app.add_option("--quality", play.quality, "Quality level 0-3 (Very Low, Low, Medium, High)")
        ->check(CLI::Range(0, 3));
    app.add_flag("--night", play.night, "Start at night, headlights on");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "citybus - a city-bus driving game.\n"
        "Without a subcommand it plays: a free drive in a window (the first city, the first\n"
        "bus, C switches the chase and in-cab views, N day and night), or headless with\n"
        "--headless."};
    app.set_version_flag("--version", std::string("citybus 0.1"));
    app.footer("\n" + DesktopBindings::HelpText());

    HeadlessOptions headless;
    app.add_flag("--headless", headless.enabled, "Run without a window, audio or GL");
    app.add_option("--frames", headless.frames, "Headless: number of frames to run (50 per second)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", headless.seed, "Seed of the game's random generator");
    FreeDriveOptions play;
    AddPlayOptions(app, play);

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
    play.seed = headless.seed;
    return RunFreeDrive(play);
}
