/*
 * Plays the game without a window, from the start scene into the city and back, by feeding made-up
 * player inputs to the engine one frame at a time. Two pilots share the work: the menu pilot moves
 * through the screens, and the driving pilot, created once the city is reached, takes the inputs
 * while it has a line to drive. Each pass of the loop picks one pilot's inputs, applies them, runs
 * one frame and then prints what either has to say. After the loop come the report, the saving of
 * progress and the figures file, and only then is the exit code decided.
 */
#include "MenuAutopilotRun.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "HeadlessRun.h"
#include "ProgressSaver.h"
#include "QuitSignals.h"
#include "busline/BusLine.h"
#include "persistence/ProfileInPlay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/storage/AtomicFile.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/GameFlow.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/DriveScene.h"
#include "services/autopilot/MenuPilot.h"

namespace {

// Game time per step, 50 steps to a game second, so the frame limit below comes to 6 * 3600 * 50 =
// 1,080,000 frames.
constexpr float kFrameSeconds = 1.0f / 50.0f;
/// Dots per inch of the headless screen.
constexpr float kScreenDpi = 96.0f;
/// A run never goes on longer than this many frames (six game hours).
constexpr long kMostFrames = 6L * 3600L * 50L;

// Prints the text as it stands, line breaks included, whereas PrintNews indents each entry and
// ends its line. Both flush, so progress shows at once even when the output goes to a pipe or a
// file.
void Print(const std::string& news) {
    if (news.empty()) return;
    std::printf("%s", news.c_str());
    std::fflush(stdout);
}

void PrintNews(Autopilot& pilot) {
    for (const std::string& line : pilot.TakeNews())
        std::printf("  %s\n", line.c_str());
    std::fflush(stdout);
}

// An empty path means no figures were asked for and counts as success, so the caller can treat
// false purely as a failed write. A failure reason is put in brackets after the figures, on the
// same line.
bool WriteFigures(const std::string& path, const AutopilotReport& report) {
    if (path.empty()) return true;
    const std::string line =
        report.FiguresLine() + (report.failure.empty() ? "" : " (" + report.failure + ")") + "\n";
    const AtomicFile::Result written = AtomicFile::Write(path, std::string_view(line));
    if (!written)
        std::fprintf(stderr, "citybus: cannot write the figures: %s\n", written.message.c_str());
    return static_cast<bool>(written);
}

}  // namespace

int RunAutopilotFromMenu(const HeadlessOptions& options) {
    if (options.city.empty()) {
        std::fprintf(stderr, "citybus: --from-menu needs --city (the city to pick on the map)\n");
        return 2;
    }
    if (!options.record.empty()) {
        std::fprintf(stderr, "citybus: --from-menu is not recorded; leave out --record\n");
        return 2;
    }
    // A log level set in the environment wins; without one the console is kept to warnings, so the
    // run's own progress lines stay readable.
    if (!std::getenv("CITYBUS_LOG_LEVEL")) Debug::SetConsoleLevel(LogType::Warning);
    Engine engine(EngineOptions{options.seed});
    engine.AddSystem(AudioSystem::CreateHeadless());
    engine.AddSystem(std::make_unique<PhysicsWorld>());
    engine.AddSystem(std::make_unique<UIEventSystem>())->readsInput = true;
    engine.AddSystem(std::make_unique<TweenSystem>());
    Input::SetScreen(Canvas::kReferenceResolution, kScreenDpi);
    GameFlow::RegisterAll(GameFlow::Options{false});
    if (!SceneManager::LoadSceneNow(GameFlow::kStartScene)) {
        std::fprintf(stderr, "citybus: the start scene cannot be built\n");
        return 1;
    }
    std::printf("citybus autopilot from the menu (%s driver): %s, line %s, seed %llu\n",
                options.driver.c_str(), options.city.c_str(),
                options.line.empty() ? "the first" : options.line.c_str(),
                static_cast<unsigned long long>(options.seed));

    // The scene is declared before the pilot because the pilot is built on it: locals are
    // destroyed in reverse order, so the pilot goes first.
    MenuPilot menu(options.city);
    std::unique_ptr<DriveScene> scene;
    std::unique_ptr<Autopilot> pilot;
    InputFrame previous;
    long frame = 0;
    // Besides the two final menu phases, the loop ends at the frame limit, at the caller's own
    // limit and on a quit signal. With 500 frames given, the passes for frames 0 to 499 run and
    // the test then stops the loop.
    while (menu.phase() != MenuPilot::Phase::AtMenu && menu.phase() != MenuPilot::Phase::Failed &&
           frame < kMostFrames && !(options.framesGiven && frame >= options.frames) &&
           !QuitSignals::Requested()) {
        // Runs once, on the first pass that finds the menu pilot in the city, since the line can
        // only be looked up in a city that is in play.
        if (menu.phase() == MenuPilot::Phase::InCity && !pilot) {
            std::string error;
            scene = DriveScene::FromPlay(options.line, error);
            if (!scene) {
                std::fprintf(stderr, "citybus: %s\n", error.c_str());
                return 1;
            }
            // Only "human" selects the seeded habits; any other driver name drives with the
            // careful ones.
            pilot = std::make_unique<Autopilot>(*scene, options.driver == "human"
                                                            ? HumanHabits::Person(options.seed)
                                                            : HumanHabits::Careful());
            std::printf("  the autopilot drives line %s of %s\n", scene->line->busName.c_str(),
                        scene->cityName.c_str());
        }
        if (pilot && pilot->Done() && menu.phase() == MenuPilot::Phase::InCity) menu.Leave();
        // While a hint is on screen the menu pilot gets the inputs back, even in mid-drive; the
        // driving pilot carries on once the hint is gone.
        const bool driving = pilot && !pilot->Done() && !MenuPilot::HintShown();
        const InputFrame inputs = driving ? pilot->NextFrame() : menu.NextFrame();
        // The previous frame is kept whichever pilot made it, so at a handover the new inputs are
        // still applied against what was really held last.
        inputs.Apply(previous);
        previous = inputs;
        engine.Frame(kFrameSeconds);
        ++frame;
        Print(menu.TakeNews());
        if (pilot) PrintNews(*pilot);
    }
    if (menu.phase() == MenuPilot::Phase::Failed) {
        std::fprintf(stderr, "citybus: %s\n", menu.Failure().c_str());
        return 1;
    }
    if (!pilot) {
        std::fprintf(stderr, "citybus: the menu did not lead into the city within %ld frames\n",
                     frame);
        return 1;
    }
    AutopilotReport report = pilot->Report();
    report.seed = options.seed;
    report.driver = options.driver;
    // A finished line with stops left out gets a reason of its own: 12 stops with 10 served gives
    // "2 stops not served". A reason the pilot already gave is kept.
    if (report.finished && report.stopsServed < report.stops && report.failure.empty())
        report.failure = std::to_string(report.stops - report.stopsServed) + " stops not served";
    if (!report.finished && report.failure.empty())
        report.failure = QuitSignals::Requested() ? std::string("stopped on ") + QuitSignals::Name()
                                                  : "the line was not finished";
    std::printf("%s", report.ToText().c_str());
    if (const GameProfiles::GameProfile* profile = ProfileInPlay::Profile())
        std::printf("profile: %s, level %d, %d coins\n", profile->profileName.c_str(),
                    profile->GetLevel(), profile->coins());
    // Saved before the checks below, so a failed figures file or a missed return to the menu does
    // not cost the profile its progress.
    ProgressSaver::SaveAll();
    const bool written = WriteFigures(options.figures, report);
    if (menu.phase() != MenuPilot::Phase::AtMenu) {
        std::fprintf(stderr, "citybus: the run did not get back to the menu\n");
        return 1;
    }
    if (!written || pilot->phase() == Autopilot::Phase::Failed) return 1;
    // With a frame limit given, an unfinished line is no failure, provided the menu was reached,
    // the figures were written and the pilot did not fail.
    if (options.framesGiven) return 0;
    return report.finished && report.stopsServed == report.stops ? 0 : 1;
}
