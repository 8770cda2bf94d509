/*
 * Drives a bus line without a window, either with the autopilot or by playing back recorded
 * inputs, and turns the outcome into printed text and an exit code. Both entry points take the
 * same path: a scratch data folder, quieter logs, an engine with the run's seed, a scene, then a
 * loop that applies one input frame and steps the engine by a fixed time. The live run can save
 * its inputs, and the replay feeds them through the same calls in the same order, so the two
 * printed end states can be compared.
 */
#include "AutopilotRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessRun.h"
#include "QuitSignals.h"
#include "ScratchDataFolder.h"
#include "busline/BusLine.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Time.h"
#include "platform/storage/AtomicFile.h"
#include "services/autopilot/Autopilot.h"
#include "services/autopilot/DriveScene.h"
#include "services/autopilot/InputRecording.h"
#include "services/autopilot/WorldDigest.h"
#include "vehicle/Vehicle.h"

namespace {

// Shared by the live run and the replay: inputs recorded at one step length would not line up with
// the game if played back at another.
constexpr float kFrameSeconds = 1.0f / 50.0f;
/// A run never goes on longer than this many game hours, whatever the limit.
constexpr float kMostGameHours = 6.0f;
constexpr float kSecondsPerHour = 3600.0f;
/// Game seconds between progress lines while nothing else is reported.
constexpr float kProgressEverySeconds = 60.0f;

// Leaves the level alone whenever the variable exists, even with an empty value.
void QuietLogs() {
    if (!std::getenv("CITYBUS_LOG_LEVEL")) Debug::SetConsoleLevel(LogType::Warning);
}

// Gives the bus number as text, the form in which a replay hands it back to BuildScene; empty when
// the scene has no bus or the bus has no truck object.
std::string BusOf(const DriveScene& scene) {
    const Vehicle* bus = scene.bus.Get();
    return bus && bus->truckObject ? std::to_string(bus->truckObject->num) : "";
}

// Returns null after printing the reason, so callers only have to return their exit code.
std::unique_ptr<DriveScene> BuildScene(const std::string& city, const std::string& line,
                                       const std::string& bus, const std::string& scratch,
                                       bool routeLine = false) {
    DriveScene::Options options{city, line, bus, scratch};
    options.map = routeLine;
    std::string error;
    std::unique_ptr<DriveScene> scene = DriveScene::Build(options, error);
    if (!scene) std::fprintf(stderr, "citybus: %s\n", error.c_str());
    return scene;
}

void PrintNews(Autopilot& pilot) {
    for (const std::string& line : pilot.TakeNews())
        std::printf("  %s\n", line.c_str());
    // Called after every frame, so this also pushes out the progress line printed at the end of
    // the frame before.
    std::fflush(stdout);
}

}  // namespace

int RunAutopilot(const HeadlessOptions& options) {
    if (options.city.empty()) {
        std::fprintf(stderr, "citybus: --autopilot needs --city\n");
        return 2;
    }
    // Declared before the engine, the scene and the pilot so that it is destroyed after them: the
    // scene is built on this folder's path.
    ScratchDataFolder data;
    QuietLogs();
    Engine engine(EngineOptions{options.seed});
    std::unique_ptr<DriveScene> scene =
        BuildScene(options.city, options.line, options.bus, data.Path(), options.routeLine);
    if (!scene) return 1;
    // Only the exact word "human" picks the seeded habits; any other driver name gets the careful
    // ones.
    Autopilot pilot(*scene, options.driver == "human" ? HumanHabits::Person(options.seed)
                                                      : HumanHabits::Careful());
    if (options.routeLine) pilot.FollowRouteLine();
    std::printf("citybus autopilot (%s driver): %s, line %s, seed %llu, %d cars of traffic\n",
                options.driver.c_str(), scene->cityName.c_str(), scene->line->busName.c_str(),
                static_cast<unsigned long long>(options.seed), scene->trafficCars);
    InputRecording recording;
    recording.seed = options.seed;
    recording.city = options.city;
    // The name comes from the scene that was built rather than from the options, so the recording
    // names the line really driven.
    recording.line = scene->line->busName;
    recording.bus = BusOf(*scene);

    const auto wallStart = std::chrono::steady_clock::now();
    InputFrame previous;
    long frame = 0;
    float nextProgress = kProgressEverySeconds;
    // The limits are tested before each frame, so a limit of 100 frames steps at most 100 and a
    // limit of 0 steps none. The clock limit is 6 * 3600 = 21600 game seconds.
    while (!pilot.Done() && !(options.framesGiven && frame >= options.frames) &&
           Time::GameTime() < kMostGameHours * kSecondsPerHour && !QuitSignals::Requested()) {
        const InputFrame inputs = pilot.NextFrame();
        // Apply also needs the inputs of the frame before, so `previous` has to move on every
        // frame, starting from a default InputFrame just as in RunReplay.
        inputs.Apply(previous);
        previous = inputs;
        if (!options.record.empty()) recording.frames.push_back(inputs);
        engine.Frame(kFrameSeconds);
        ++frame;
        PrintNews(pilot);
        if (Time::GameTime() >= nextProgress) {
            // Moves on by a fixed step instead of counting from the current time, so lines stay
            // due at 60, 120, 180 s and a slightly late one does not delay the rest.
            nextProgress += kProgressEverySeconds;
            const AutopilotReport& report = pilot.Report();
            std::printf("  ... %.0f s simulated, %d of %d stops served\n", Time::GameTime(),
                        report.stopsServed, report.stops);
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // A copy, because the seed, the driver and perhaps a failure reason are filled in here.
    AutopilotReport report = pilot.Report();
    report.seed = options.seed;
    report.driver = options.driver;
    // Finishing does not imply that every stop was served: 12 of 14 gives "2 stops not served". A
    // reason the pilot already gave is kept.
    if (report.finished && report.stopsServed < report.stops && report.failure.empty())
        report.failure = std::to_string(report.stops - report.stopsServed) + " stops not served";
    const bool stopped = QuitSignals::Requested();
    // A signal is named before the frame limit when both apply; the clock is the fallback.
    if (!report.finished && report.failure.empty()) {
        if (stopped)
            report.failure = std::string("stopped on ") + QuitSignals::Name();
        else if (options.framesGiven && frame >= options.frames)
            report.failure = "stopped after the " + std::to_string(frame) + " frames asked for";
        else
            report.failure = "the game clock ran out";
    }
    std::printf("%s", report.ToText().c_str());
    std::printf("end state: %s\n", WorldDigest::Now().ToText().c_str());
    std::printf("speed: %.0f s simulated in %.2f s, %.0f times real time\n", Time::GameTime(),
                wallSeconds, wallSeconds > 0.0 ? Time::GameTime() / wallSeconds : 0.0);
    bool written = true;
    if (!options.figures.empty()) {
        const std::string line = report.FiguresLine() +
                                 (report.failure.empty() ? "" : " (" + report.failure + ")") + "\n";
        const AtomicFile::Result figures =
            AtomicFile::Write(options.figures, std::string_view(line));
        if (!figures) {
            std::fprintf(stderr, "citybus: cannot write the figures: %s\n",
                         figures.message.c_str());
            // Remembered instead of returned at once, so the recording below is still written.
            written = false;
        }
    }
    // Comes before the outcome is judged, so failed and interrupted runs leave a recording too.
    if (!options.record.empty()) {
        std::string error;
        if (!recording.Write(options.record, error)) {
            std::fprintf(stderr, "citybus: cannot write the recording: %s\n", error.c_str());
            return 1;
        }
    }
    // Tested before the early stops below, so a frame limit or a signal cannot hide a failed drive
    // or unwritten figures.
    if (!written || pilot.phase() == Autopilot::Phase::Failed) return 1;
    // A run cut short on request is not expected to reach the terminal.
    if (options.framesGiven || stopped) return 0;
    return report.finished && report.stopsServed == report.stops ? 0 : 1;
}

int RunReplay(const HeadlessOptions& options) {
    std::string error;
    const std::optional<InputRecording> recording = InputRecording::Read(options.replay, error);
    if (!recording) {
        std::fprintf(stderr, "citybus: %s\n", error.c_str());
        return 1;
    }
    // Only a warning here: the frames that are present still play, and the exit code at the end is
    // 1.
    if (!recording->complete) {
        std::fprintf(stderr,
                     "citybus: %s is cut short: it holds %zu of the %zu frames recorded (its end "
                     "line is missing); the replay ends early, after frame %zu\n",
                     options.replay.c_str(), recording->frames.size(), recording->recordedFrames,
                     recording->frames.size());
    }
    ScratchDataFolder data;
    QuietLogs();
    // Seed, city, line and bus come from the recording, not the options, since the inputs only fit
    // the game they were made in.
    Engine engine(EngineOptions{recording->seed});
    std::unique_ptr<DriveScene> scene =
        BuildScene(recording->city, recording->line, recording->bus, data.Path());
    if (!scene) return 1;
    std::printf("citybus replay: %s, line %s, seed %llu, %zu frames\n", scene->cityName.c_str(),
                scene->line->busName.c_str(), static_cast<unsigned long long>(recording->seed),
                recording->frames.size());
    InputFrame previous;
    std::size_t frames = recording->frames.size();
    // The limit can shorten a replay but not extend it: with 500 recorded frames, 200 plays 200
    // and 900 plays 500.
    if (options.framesGiven) frames = std::min(frames, static_cast<std::size_t>(options.frames));
    std::size_t played = 0;
    for (; played < frames && !QuitSignals::Requested(); ++played) {
        recording->frames[played].Apply(previous);
        previous = recording->frames[played];
        engine.Frame(kFrameSeconds);
    }
    if (QuitSignals::Requested()) {
        std::printf("citybus replay: stopped on %s after %zu frames\n", QuitSignals::Name(),
                    played);
    }
    std::printf("end state: %s\n", WorldDigest::Now().ToText().c_str());
    return recording->complete ? 0 : 1;
}
