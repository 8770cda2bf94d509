// citybus gen-grid --size N: writes the authoring file of a grid city.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "roads/BakedCityFile.h"
#include "roads/CityFile.h"
#include "roads/GridCityGenerator.h"

namespace {

// Generates a square grid city from the command-line options and writes it as an authoring file.
// Parsing fills the generator's own options inside the object held by Options(); RunGenGrid then
// generates, converts to JSON and writes, and its result becomes the exit code.
struct GenGridOptions {
    GridCityGenerator::Options grid;
    std::string output;
};

// Static, so that the fields bound at registration still exist when parsing writes to them.
GenGridOptions& Options() {
    static GenGridOptions options;
    return options;
}

int RunGenGrid(const GenGridOptions& options) {
    // Without --output the name decides the file: a city named demo goes to demo.json in the
    // current folder.
    const std::string output =
        options.output.empty() ? options.grid.name + ".json" : options.output;
    const CityFile::City city = GridCityGenerator::Generate(options.grid);
    std::string error;
    if (!BakedCityFile::WriteAtomically(output, CityFile::ToJson(city), error)) {
        std::fprintf(stderr, "citybus gen-grid: %s\n", error.c_str());
        return 1;
    }
    std::printf("citybus gen-grid: %d x %d junctions -> %s\n", options.grid.size, options.grid.size,
                output.c_str());
    return 0;
}

CommandRegistration genGridCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command =
        app.add_subcommand("gen-grid", "Write the city file of a square grid of junctions");
    GenGridOptions& options = Options();
    // The size has to be given. This and the other ranges are checked while parsing, before the
    // callback runs; RunGenGrid does not check them again.
    command->add_option("--size", options.grid.size, "Junctions per side")
        ->required()
        ->check(CLI::Range(1, 1000));
    command->add_option("--spacing", options.grid.spacing, "Metres between junctions")
        ->check(CLI::Range(25.0f, 10000.0f));
    command->add_option("--lanes", options.grid.lanes, "Lanes per direction")
        ->check(CLI::Range(1, 8));
    command->add_flag("--lights", options.grid.lights, "Signal every crossroad of four streets");
    command
        ->add_option("--one-way-every", options.grid.oneWayEvery,
                     "Make every n-th east-west row one-way (0: none)")
        ->check(CLI::Range(0, 1000));
    command->add_option("--name", options.grid.name, "The city's name");
    command->add_option("--output,-o", options.output, "The file to write (default <name>.json)");
    command->callback([&exitCode] { exitCode = RunGenGrid(Options()); });
}};

}  // namespace
