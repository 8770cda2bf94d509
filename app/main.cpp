// citybus: the game, its headless runs and the developer commands.
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "AutopilotWatch.h"
#include "CommandRegistry.h"
#include "ContentGate.h"
#include "GameApp.h"
#include "HeadlessRun.h"
#include "MenuGame.h"
#include "QuitSignals.h"
#include "SeedValidator.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/LogFile.h"
#include "platform/runtime/Resources.h"
#include "platform/services/MachineServices.h"
#include "platform/storage/PersistentDataFolder.h"
#include "vehicle/DesktopBindings.h"

namespace {

/// The content path of a city or bus as --city and --bus name them.
std::string ContentPath(const std::string& given, const char* folder) {
    // Nothing given stays empty, which lets Run tell that no city or bus was asked for. A slash
    // means that the caller already wrote a path, so it is passed on untouched.
    if (given.empty() || given.find('/') != std::string::npos) return given;
    // Only buses may be named by number alone: for "buses/", "3" becomes "buses/bus3" and "bus3"
    // gives the same path. For "cities/", "testtown" becomes "cities/testtown" and a bare "3"
    // stays "cities/3".
    const bool number = given.find_first_not_of("0123456789") == std::string::npos;
    return std::string(folder) + (number && std::string(folder) == "buses/" ? "bus" : "") + given;
}

/// This run's log in the data folder's "logs", beside the last few runs'.
void StartLog(int argc, char** argv) {
    // Without a log file there is nothing to head, so the lines below are skipped and the game
    // goes on.
    if (!Debug::StartLogFile(PersistentDataFolder::Path() + "/logs", LogFile::kDefaultKeepRuns))
        return;
    // The whole command line is put at the head of the log, so that a run can be repeated from it.
    // Arguments are joined by plain spaces, without their quotes.
    std::string command = argv[0];
    for (int i = 1; i < argc; ++i)
        command += std::string(" ") + argv[i];
    Debug::Log("app", std::string("citybus ") + CITYBUS_VERSION + ": " + command);
    Debug::Log("app", "content from " + Resources::ContentDir());
}

// Binds the options of windowed play to the fields of play. The parser keeps references to them,
// so play must stay alive until parsing is over; in Run it is a local that does. Options left out
// keep the defaults of FreeDriveOptions.
void AddPlayOptions(CLI::App& app, FreeDriveOptions& play) {
    app.add_option("--screenshot", play.screenshotDir,
                   "Drive a few seconds, write chase, in-cab and night screenshots into this "
                   "folder and quit");
    app.add_option("--width", play.width, "Window width in pixels")->check(CLI::Range(320, 7680));
    app.add_option("--height", play.height, "Window height in pixels")
        ->check(CLI::Range(240, 4320));
    app.add_option("--quality", play.quality, "Quality level 0-3 (Very Low, Low, Medium, High)")
        ->check(CLI::Range(0, 3));
    app.add_flag("--night", play.night, "Start at night, headlights on");
    app.add_option("--level", play.level,
                   "Play a level of the level mode, MODE:N (parking_school:1, driving_exam:3, "
                   "rain_course:2); with --screenshot: pictures of its course");
    app.add_option("--music-folder", play.musicFolder,
                   "The folder of Ogg Vorbis, FLAC and WAV files the bus radio's own-music "
                   "station plays (kept for the next games)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--look", play.look,
                 "With --screenshot: write every panel over the city (lines panel, stop panel, "
                 "ticket desk, result pages) and the city's views, and fail on a missing "
                 "picture or overlapping texts");
    app.add_flag("--look-panels", play.lookPanelsOnly,
                 "With --look or --look-options: only the panels, the city left undrawn behind "
                 "them");
    app.add_flag("--look-options", play.lookOptions,
                 "With --screenshot: write every tab of the options popup in every language, "
                 "the keys moving the focus, a key refused and the city at low and high "
                 "quality, and fail on a missing picture or overlapping texts");
    app.add_flag("--cameras", play.cameras,
                 "With --screenshot: write a picture of every camera of the bus (and the garage "
                 "and stop cameras), the mini-map while driving a line, the big map, the in-cab "
                 "map and the line preview in the lines panel");
    app.add_flag("--online", play.online,
                 "With --screenshot: write the online screens (menu, cloud saves, achievements, "
                 "leaderboard, rating popup, unlock notice) against a services server started "
                 "for the run, and fail on a missing picture or overlapping texts");
    app.add_flag("--road", play.road,
                 "With --screenshot on a route map (--city cities/highway): write pictures of the "
                 "road with its traffic, from beside the bus and from above");
}

/// Exit status of a command line that is wrong (an unknown option, a bad
/// value, a missing argument), whatever the parser's own code for it.
constexpr int kUsageExit = 2;

// Declared ahead so that main can call it; the definition further down reopens the same unnamed
// namespace.
int Run(int argc, char** argv);

}  // namespace

int main(int argc, char** argv) {
    // Comes before everything else, so that it is in place for the developer commands too, which
    // run inside the parser.
    QuitSignals::Install();
    // Nothing the game does may end it with an uncaught exception: what
    // escapes is reported as one line and the run fails.
    try {
        // The status of a finished run passes through unchanged. Both handlers below fall through
        // to the final return, so an escaped exception ends with status 1, apart from the 2 of a
        // wrong command line.
        return Run(argc, argv);
    } catch (const std::exception& problem) {
        std::fprintf(stderr, "citybus: %s\n", problem.what());
    } catch (...) {
        std::fprintf(stderr, "citybus: an unknown error ended the run\n");
    }
    return 1;
}

namespace {

// Registers the options and subcommands, parses, then picks one way to run. A subcommand has
// already done its work when parsing returns. Otherwise the log is started, the content is
// checked, combinations of options that cannot go together are refused, and control goes to the
// headless run, the menu, the watched autopilot or the free drive, in that order of precedence.
int Run(int argc, char** argv) {
    CLI::App app{
        "citybus - a city-bus driving game.\n"
        "Without a subcommand it plays: the start menu in a window (profiles, the city map,\n"
        "the city and its lines); with --city, a free drive there (C switches the chase and\n"
        "in-cab views, N day and night); or headless with --headless."};
    app.set_version_flag("--version", std::string("citybus ") + CITYBUS_VERSION);

    HeadlessOptions headless;
    app.add_flag("--headless", headless.enabled, "Run without a window, audio or GL");
    // The option itself is kept, not just its value, so that its count can later tell whether
    // --frames was given or the default stands.
    CLI::Option* frames =
        app.add_option("--frames", headless.frames,
                       "Headless: number of frames to run (50 per second); with --autopilot or "
                       "--replay, stop after them")
            ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--seed", headless.seed, "Seed of the game's random generator")
        ->check(SeedValidator());
    app.add_flag("--autopilot", headless.autopilot,
                 "The autopilot drives --line of --city with the player's controls (headless, "
                 "or watched in a window without --headless)");
    app.add_flag("--from-menu", headless.fromMenu,
                 "With --autopilot: start at the start menu in the data folder (a new "
                 "profile, or the first stored), pick --city on the map (buying it when it must "
                 "and can), drive --line, then back to the menu through the pause overlay; in a "
                 "window (no --headless) only into the city and back, with --screenshot a "
                 "picture of each screen");
    app.add_option("--city", headless.city,
                   "The city: its name (content/cities/<city>.json), a content path "
                   "(cities/testtown) or a file; default the first of the catalogue");
    app.add_option("--line", headless.line, "The line to drive (its number); default the first");
    app.add_option("--bus", headless.bus,
                   "The bus: catalogue number (3), model (bus3, buses/bus3) or name; default "
                   "the smallest the line admits (free drive: buses/bus1)");
    app.add_option("--record", headless.record, "Write the player's inputs of the run to FILE");
    app.add_option("--figures", headless.figures,
                   "With --autopilot: write the run's figures (finished, time, collisions, red "
                   "lights, ticket errors) as one line to FILE");
    app.add_flag("--route-line", headless.routeLine,
                 "With --autopilot: drive to each stop by the map's route line, re-planned "
                 "by the map when the bus leaves it, instead of the autopilot's own way");
    app.add_option("--driver", headless.driver,
                   "With --autopilot: careful (the default) or human, a driver with a person's "
                   "imperfections drawn from --seed (late braking, overshooting and correcting, "
                   "standing askew, stop keys in varied orders)")
        ->check(CLI::IsMember({"careful", "human"}));
    app.add_option(
           "--keys", headless.keys,
           "In a window: play the key script FILE on --line of --city instead of the "
           "autopilot (keys and mouse touches, reading the HUD; with --screenshot its pictures)")
        ->check(CLI::ExistingFile);
    app.add_option("--replay", headless.replay,
                   "Headless: play the inputs of a recording back and print the end state");
    // Filled by the same parse as headless. Options that both kinds of run need are declared once
    // and copied across after parsing: level from play to headless, the seed the other way.
    FreeDriveOptions play;
    AddPlayOptions(app, play);
    std::string server;
    CLI::Option* serverOption = app.add_option(
        "--server", server,
        "The online services server (HOST:PORT, see citybus serve); kept for later games, "
        "\"\" plays offline (the default)");

    // The subcommands' callbacks keep a reference to this and write their status into it during
    // the parse, so it must be declared before they are set up and outlive the parse.
    int exitCode = 0;
    CommandRegistry::SetUpAll(app, exitCode);
    // Set after the subcommands, which would inherit it: their help is about
    // the tool, not the keys that drive the bus.
    app.footer("\n" + DesktopBindings::HelpText());
    // No subcommand means play; more than one is a usage error.
    app.require_subcommand(0, 1);

    // Every run but the window's works with the headless machine: the
    // developer commands (run while parsing), headless runs and replays.
    MachineServices::UseHeadless();
    try {
        // Also runs the chosen subcommand. Only the parser's own errors are caught here; an
        // exception from a command's work goes on to main, which reports it and returns 1.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version are "errors" of the parser that succeed.
        return app.exit(error) == 0 ? 0 : kUsageExit;
    }
    // A subcommand ends the program here, so it starts no log file and does not pass through the
    // content gate below.
    if (!app.get_subcommands().empty()) return exitCode;
    // Tested by count and not by the text, because an empty address has a meaning of its own:
    // --server "" asks for offline play, while leaving the option out gives no new choice.
    if (serverOption->count() > 0) {
        play.server = server;
        play.serverGiven = true;
    }
    // Records whether the level was asked for, which the value alone cannot show when it equals
    // the default.
    play.qualityGiven = app.count("--quality") > 0;
    StartLog(argc, argv);
    // The log is started first, so it is already open while the content is checked.
    if (!ContentGate::Passes()) return 1;
    headless.framesGiven = frames->count() > 0;
    // From here on, contradictory options are refused with the usage status before a window or a
    // run is started, and the message names the option to add or leave out.
    if (!headless.replay.empty() && !headless.enabled) {
        std::fprintf(stderr, "citybus: --replay runs headless; add --headless\n");
        return kUsageExit;
    }
    if (headless.enabled && !headless.keys.empty()) {
        std::fprintf(stderr, "citybus: --keys plays in a window; leave out --headless\n");
        return kUsageExit;
    }
    // Tested before the headless branch, so the rule holds for headless and windowed runs alike.
    if (headless.fromMenu && !headless.autopilot) {
        std::fprintf(stderr, "citybus: --from-menu goes with --autopilot\n");
        return kUsageExit;
    }
    headless.level = play.level;
    // Headless runs leave here with the city and bus as they were typed. Everything below opens a
    // window.
    if (headless.enabled) return RunHeadless(headless);
    play.seed = headless.seed;
    // Must come before the autopilot test: --from-menu requires --autopilot, so that branch would
    // otherwise take these runs as well. The city is demanded here only for the window, since a
    // headless run has already left.
    if (headless.fromMenu) {
        if (headless.city.empty()) {
            std::fprintf(stderr,
                         "citybus: --from-menu needs --city (the city to pick on the map)\n");
            return kUsageExit;
        }
        // Watched: the menu played into the city and back, its screens pictured.
        return RunMenuGame(play, headless.city);
    }
    // A key script and the autopilot share one runner, and both need a city to drive in. When both
    // are given, the message names --autopilot.
    if (headless.autopilot || !headless.keys.empty()) {
        if (headless.city.empty()) {
            std::fprintf(stderr, "citybus: %s needs --city\n",
                         headless.autopilot ? "--autopilot" : "--keys");
            return kUsageExit;
        }
        return RunAutopilotWatch(headless, play);
    }
    // Only the free drive expands short names here; the runs above received the text as typed.
    // Empty names stay empty, and the choice below depends on that.
    play.city = ContentPath(headless.city, "cities/");
    play.bus = ContentPath(headless.bus, "buses/");
    // A city or a level asked for, or the screenshot runs: the free drive
    // there, as before the menus; otherwise the game opens on its start menu.
    if (play.city.empty() && play.bus.empty() && play.level.empty() && play.screenshotDir.empty())
        return RunMenuGame(play);
    // One of the four is enough to get here: --bus 3 alone starts a free drive with "buses/bus3"
    // and an empty city, while no options at all open the start menu.
    return RunFreeDrive(play);
}

}  // namespace
