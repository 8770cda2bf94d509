/*
 * Turns the stations file into checked definitions, and a station's settings into a running
 * programme. LoadDefinitions fetches the content asset and FromJson reads it entry by entry,
 * gathering problems so that one message can name them. The outcome is all or nothing: a single
 * bad entry yields no stations. Tune then uses the seed both to compose a station and to place it
 * in its broadcast.
 */
#include "services/radio/SingleRadioStation.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"
#include "services/radio/CalmStation.h"
#include "services/radio/MusicFolderStation.h"
#include "services/radio/NewsStation.h"
#include "services/radio/UpbeatStation.h"

namespace {
/// The stations do not all start their songs at the same moment of a run:
/// each is this far into its broadcast at most when the run starts, seconds.
constexpr std::uint64_t kLongestHeadStartSeconds = 600;
/// The dial's ends, MHz.
constexpr float kLowestMHz = 87.5f;
constexpr float kHighestMHz = 108.0f;

// Finds the bar sounding at a given second, rounded down, so a listener joins at the start of the
// bar under way. For the news, with 2 s bars, 125 s is bar 62.
template <class Station>
long long BarAt(double seconds) {
    const double bar = 60.0 / Station::kBeatsPerMinute * Station::kBeatsPerBar;
    return static_cast<long long>(std::floor(seconds / bar));
}
}  // namespace

void SingleRadioStation::Set(const Definition& definition) {
    stationName = definition.name;
    frequencyMHz = definition.frequencyMHz;
    style = definition.style;
    seed = definition.seed;
}

std::string SingleRadioStation::FrequencyText() const {
    return FrequencyText(frequencyMHz);
}

// Shows one decimal, so 88.44 reads "88.4 FM"; CheckDistinct compares frequencies at the same
// precision.
std::string SingleRadioStation::FrequencyText(float megahertz) {
    char text[24];
    std::snprintf(text, sizeof text, "%.1f FM", static_cast<double>(megahertz));
    return text;
}

std::shared_ptr<RadioProgramme> SingleRadioStation::Tune(double onAirSeconds,
                                                         const std::string& musicFolder) const {
    // The head start is 0 to 599 s. With seed 1250 it is 50 s, so 100 s into the run the news is
    // at 150 s: bar 75, which is bar 11 of block 4.
    const double at = onAirSeconds + static_cast<double>(seed % kLongestHeadStartSeconds);
    switch (style) {
        case Style::Calm:
            return std::make_shared<CalmStation>(seed, BarAt<CalmStation>(at));
        case Style::Upbeat:
            return std::make_shared<UpbeatStation>(seed, BarAt<UpbeatStation>(at));
        case Style::News:
            return std::make_shared<NewsStation>(seed, BarAt<NewsStation>(at));
        case Style::MusicFolder:
            return std::make_shared<MusicFolderStation>(musicFolder);
    }
    // Reached only when `style` holds a number outside the enum, as the switch covers each named
    // style.
    return nullptr;
}

// The order must match the Style enum, because ReadStation casts a name's position in this list
// straight to a Style.
const std::vector<std::string>& SingleRadioStation::StyleNames() {
    static const std::vector<std::string> names{"calm", "upbeat", "news", "folder"};
    return names;
}

namespace {
/// One entry of the stations file; its problems go to `file` with its place.
SingleRadioStation::Definition ReadStation(JsonFields& file, const nlohmann::json& entry,
                                           std::size_t index) {
    const std::string where = "stations[" + std::to_string(index) + "]";
    JsonFields f(entry, where, JsonFieldStyle::Content);
    SingleRadioStation::Definition d;
    // Both are read as int and converted at the end; an entry whose style is bad still goes on as
    // a definition, and its recorded problem is what counts.
    int style = 0, seed = 1;
    f.String("name", d.name, JsonNeed::NonEmpty);
    if (f.Float("frequency", d.frequencyMHz, JsonNeed::Required) &&
        (d.frequencyMHz < kLowestMHz || d.frequencyMHz > kHighestMHz))
        f.Fail("frequency", "must be on the dial, from 87.5 to 108 MHz");
    f.Name("style", SingleRadioStation::StyleNames(), style, JsonNeed::Required);
    // The lower limit of 0 matters for the cast below, where a negative seed would become a huge
    // unsigned one.
    f.Int("seed", seed, 0, std::numeric_limits<int>::max());
    f.Finish();
    d.style = static_cast<SingleRadioStation::Style>(style);
    d.seed = static_cast<std::uint64_t>(seed);
    // Problems gain the entry's place, as in "stations[2]: ...", and move to the file's list,
    // which FromJson checks before it returns anything.
    for (const std::string& problem : f.Problems())
        file.AddProblem(where + ": " + problem);
    return d;
}

/// Two stations of one name or one frequency cannot both be tuned to.
void CheckDistinct(JsonFields& file, const std::vector<SingleRadioStation::Definition>& stations) {
    // A set's insert reports false for a value already there, which is how a repeat is found.
    std::set<std::string> names;
    std::set<int> tenthsMHz;
    int folders = 0;
    for (const SingleRadioStation::Definition& d : stations) {
        if (!names.insert(d.name).second)
            file.Fail("stations", "name \"" + d.name + "\" is used twice");
        // Compared in whole tenths, so 88.4 and 88.44 both become 884 and clash, just as they
        // would look alike on the display. Rounding also absorbs float error that truncation would
        // turn into a wrong tenth.
        if (!tenthsMHz.insert(static_cast<int>(std::lround(d.frequencyMHz * 10.0f))).second)
            file.Fail("stations",
                      "two stations are on " + SingleRadioStation::FrequencyText(d.frequencyMHz));
        folders += d.style == SingleRadioStation::Style::MusicFolder;
    }
    // The radio keeps a single folder programme, so two such stations would share it.
    if (folders > 1) file.Fail("stations", "only one station may play the music folder");
}
}  // namespace

// Writes `error` only on failure, so callers should go by the returned optional.
std::optional<std::vector<SingleRadioStation::Definition>> SingleRadioStation::FromJson(
    const nlohmann::json& file, std::string& error) {
    JsonFields f(file, kStationsAsset, JsonFieldStyle::Content);
    std::vector<Definition> stations;
    if (const nlohmann::json* list = f.Array("stations", JsonNeed::NonEmpty)) {
        for (std::size_t i = 0; i < list->size(); ++i)
            stations.push_back(ReadStation(f, (*list)[i], i));
    }
    f.Finish();
    // Runs only once the entries are sound: bad ones can keep default values, such as 88.0 MHz,
    // and would be reported as false duplicates.
    if (f.Ok()) CheckDistinct(f, stations);
    if (f.Ok()) return stations;
    error = f.Message();
    return std::nullopt;
}

// Fails in two ways, with the asset itself absent or unreadable, or with its contents refused by
// FromJson; either way `error` says which.
std::optional<std::vector<SingleRadioStation::Definition>> SingleRadioStation::LoadDefinitions(
    std::string& error) {
    const nlohmann::json* file = Resources::LoadJson(kStationsAsset);
    if (!file) {
        error = std::string("content/") + kStationsAsset + ".json is missing or is not JSON";
        return std::nullopt;
    }
    return FromJson(*file, error);
}
