// citybus cities-distance --answers FILE: fills the table of road distances
// between the cities (content/catalogue/citiesdistances.json) from a local
// file of the distance service's answers, without the network.
#include <cstdio>
#include <map>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "../CommandRegistry.h"
#include "persistence/GameCitiesList.h"
#include "persistence/GameCity.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/XmlText.h"
#include "platform/storage/AtomicFile.h"

namespace {

/// Answers files are small: one short document per pair of cities.
constexpr std::size_t kMostAnswerBytes = std::size_t{16} << 20;

// The answers path is required by the parser; an empty table path means the catalogue's own file.
struct CitiesDistanceOptions {
    std::string answers;
    std::string table;
};

// One static instance, because the parser writes through references to its fields after the
// registering lambda has returned.
CitiesDistanceOptions& Options() {
    static CitiesDistanceOptions options;
    return options;
}

/// The service as its recorded answers: `<answers><answer request="PATH?QUERY">`
/// holding the service's XML document for that request.
class RecordedAnswers : public GameCitiesList::DistanceService {
public:
    // Takes the map by value and moves it in, so the object owns its answers and does not depend
    // on the caller's copy.
    explicit RecordedAnswers(std::map<std::string, std::string> answers)
        : answers_(std::move(answers)) {}

    // Stands in for a network request with a lookup in the map. On a miss the answer is left
    // untouched, the error is set and false is returned.
    bool Request(const std::string& path, const std::string& query, std::string& answer,
                 std::string& error) override {
        // The key is path, question mark and query joined, and it must match exactly: the same
        // parameters in another order are not found.
        const auto found = answers_.find(path + "?" + query);
        if (found == answers_.end()) {
            error = "the answers file has no answer to it";
            return false;
        }
        answer = found->second;
        return true;
    }

private:
    std::map<std::string, std::string> answers_;
};

// Prints the reason and gives the exit status 1, so a caller can report and return in one
// statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "citybus cities-distance: %s\n", message.c_str());
    return 1;
}

// Writes the table indented by two spaces with a closing newline. The error is changed only when
// the write fails.
bool WriteTable(const GameCitiesList& list, const std::string& path, std::string& error) {
    const AtomicFile::Result written = AtomicFile::Write(path, list.ToJson().dump(2) + "\n");
    if (!written) error = written.message;
    return written.Ok();
}

// Reads the answers, loads the table if there is one, lets the list ask for its distances and
// writes the result. A table that cannot be read or understood ends the run before any write, so
// its contents are not replaced.
int RunCitiesDistance(const CitiesDistanceOptions& options) {
    // The size limit passed here is 16 MiB, or 16,777,216 bytes.
    const AtomicFile::Text file = AtomicFile::ReadText(options.answers, kMostAnswerBytes);
    if (!file.result) return Fail(file.result.message);
    std::string error;
    const auto answers = XmlText::ChildrenByAttribute(file.text, "answer", "request", error);
    if (!answers) return Fail(options.answers + ": " + error);

    const std::string table = options.table.empty()
                                  ? Resources::PathOf(std::string(GameCitiesList::kAsset) + ".json")
                                  : options.table;
    GameCitiesList list;
    // A missing table is no error: the list then starts out as constructed, and the file is
    // created below.
    if (AtomicFile::Exists(table)) {
        const AtomicFile::Text stored = AtomicFile::ReadText(table);
        if (!stored.result) return Fail(stored.result.message);
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next line tests.
        const nlohmann::json json = nlohmann::json::parse(stored.text, nullptr, false);
        if (json.is_discarded()) return Fail(table + " is not JSON; it is left as it is");
        if (!GameCitiesList::FromJson(json, list, error))
            return Fail(table + ": " + error + "; it is left as it is");
    }
    // Kept to tell later whether anything was added: 10 pairs before and 13 after means 3 new ones
    // and a table worth writing.
    const std::size_t pairsBefore = list.citiesPair.size();
    RecordedAnswers service(*answers);
    const bool complete = list.Generate(service, error);
    // Separate from the error above, which must still hold the reason Generate stopped when the
    // last line reports it.
    std::string writeError;
    // The pairs found before a failure are kept, as they were asked for.
    if (list.citiesPair.size() != pairsBefore || !AtomicFile::Exists(table)) {
        if (!WriteTable(list, table, writeError)) return Fail(writeError);
    }
    for (const GameCitiesList::CitiesPairData& pair : list.citiesPair)
        std::printf("%s - %s: %d\n", pair.city1->cityName.c_str(), pair.city2->cityName.c_str(),
                    pair.distance);
    std::printf("citybus cities-distance: %zu cities, %zu pairs (%zu new) in %s\n",
                list.cities.size(), list.citiesPair.size(), list.citiesPair.size() - pairsBefore,
                table.c_str());
    // An incomplete run has already saved and listed its pairs by now, but still ends with status
    // 1.
    return complete ? 0 : Fail(error);
}

CommandRegistration citiesDistanceCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "cities-distance",
        "Fill the table of road distances between the cities from a file of the distance "
        "service's XML answers (offline); pairs already in the table are kept");
    CitiesDistanceOptions& options = Options();
    command
        ->add_option("--answers", options.answers,
                     "The answers file: <answers><answer request=\"/maps/api/distancematrix/"
                     "xml?origins=A&amp;destinations=B\"> with the service's document inside")
        ->required();
    command->add_option("--table", options.table,
                        "The table to extend and write (default "
                        "content/catalogue/citiesdistances.json)");
    command->callback([&exitCode] { exitCode = RunCitiesDistance(Options()); });
}};

}  // namespace
