// citybus bake CITY.json: bakes a city's road network (and whatever later
// bake steps add) into CITY.baked.json beside it.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "busline/BusManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/AtomicFile.h"
#include "roads/BakedCityFile.h"
#include "roads/CityBakePipeline.h"
#include "roads/CityFile.h"

namespace {

// Filled by the command-line parser and read by RunBake afterwards. An empty output stands for the
// default path beside the city file.
struct BakeOptions {
    std::string city;
    std::string output;
    bool check = false;
};

// The parser is given references to these fields at registration and writes to them later, so they
// live in a static that outlasts the registering lambda.
BakeOptions& Options() {
    static BakeOptions options;
    return options;
}

/// The bake pipeline of the game: the roads, then the bus lines' legs.
CityBakePipeline GamePipeline() {
    return BusManager::GamePipeline();
}

// Bakes the whole city into a text in memory first and touches the disk last, so a city that fails
// to load or bake leaves an existing baked file as it was. Each failure prints its reason to
// stderr and gives 1.
int RunBake(const BakeOptions& options) {
    std::string error;
    CityFile::City city;
    if (!CityFile::Load(options.city, city, error)) {
        std::fprintf(stderr, "citybus bake: %s\n", error.c_str());
        return 1;
    }
    const std::string output =
        options.output.empty() ? BakedCityFile::PathFor(options.city) : options.output;
    Debug::SetConsoleLevel(LogType::Warning);
    Engine engine;
    std::string text;
    CityBakePipeline::Report report;
    if (!GamePipeline().Run(city, text, error, &report)) {
        std::fprintf(stderr, "citybus bake: %s: %s\n", options.city.c_str(), error.c_str());
        return 1;
    }
    // Checking needs the full bake too, since the fresh text is what the file is compared with.
    // Nothing is written in this mode.
    if (options.check) {
        const AtomicFile::Text existing = AtomicFile::ReadText(output);
        // A baked file that cannot be read, for example because it is missing, fails the check.
        if (!existing.result) {
            std::fprintf(stderr, "citybus bake: %s\n", existing.result.message.c_str());
            return 1;
        }
        // The comparison is of the exact text, so a change in formatting alone also counts as out
        // of date.
        if (existing.text != text) {
            std::fprintf(stderr, "citybus bake: %s is not up to date with %s\n", output.c_str(),
                         options.city.c_str());
            return 1;
        }
        std::printf("citybus bake: %s is up to date\n", output.c_str());
        return 0;
    }
    if (!BakedCityFile::WriteAtomically(output, text, error)) {
        std::fprintf(stderr, "citybus bake: %s\n", error.c_str());
        return 1;
    }
    std::printf("citybus bake: %s: %d points, %d routes, %d crossings in %d passes -> %s\n",
                city.name.c_str(), report.points, report.routes, report.crossings,
                report.roadPasses, output.c_str());
    return 0;
}

// An object at namespace scope, so its constructor registers the command without a call from
// elsewhere.
CommandRegistration bakeCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "bake", "Bake a city's road network into <city>.baked.json beside the city file");
    BakeOptions& options = Options();
    command->add_option("city", options.city, "The city file (content/cities/<city>.json)")
        ->required();
    command->add_option("--output,-o", options.output, "Write the baked file here instead");
    command->add_flag("--check", options.check,
                      "Bake and compare with the baked file on disk; fail when they differ");
    command->callback([&exitCode] { exitCode = RunBake(Options()); });
}};

}  // namespace
