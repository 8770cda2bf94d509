#include "services/radio/SingleRadioStation.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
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
    char text[16];
    std::snprintf(text, sizeof text, "%.1f FM", static_cast<double>(frequencyMHz));
    return text;
}

std::shared_ptr<RadioProgramme> SingleRadioStation::Tune(double onAirSeconds,
                                                         const std::string& musicFolder) const {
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
    return nullptr;
}

const std::vector<std::string>& SingleRadioStation::StyleNames() {
    static const std::vector<std::string> names{"calm", "upbeat", "news", "folder"};
    return names;
}

std::optional<std::vector<SingleRadioStation::Definition>> SingleRadioStation::FromJson(
    const nlohmann::json& file, std::string& error) {
    const auto list = file.find("stations");
    if (!file.is_object() || list == file.end() || !list->is_array() || list->empty()) {
        error = "field 'stations' must be a list of stations";
        return std::nullopt;
    }
    std::vector<Definition> stations;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& entry = (*list)[i];
        const std::string where = "stations[" + std::to_string(i) + "]: ";
        Definition d;
        const auto name = entry.find("name");
        const auto frequency = entry.find("frequency");
        const auto kind = entry.find("style");
        if (!entry.is_object() || name == entry.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
            error = where + "field 'name' must be a text";
            return std::nullopt;
        }
        d.name = name->get<std::string>();
        if (frequency == entry.end() || !frequency->is_number() ||
            frequency->get<float>() < kLowestMHz || frequency->get<float>() > kHighestMHz) {
            error = where + "field 'frequency' must be a number from 87.5 to 108";
            return std::nullopt;
        }
        d.frequencyMHz = frequency->get<float>();
        const auto& names = StyleNames();
        const auto style = kind == entry.end() || !kind->is_string()
                               ? names.end()
                               : std::find(names.begin(), names.end(), kind->get<std::string>());
        if (style == names.end()) {
            error = where + "field 'style' must be one of calm, upbeat, news, folder";
            return std::nullopt;
        }
        d.style = static_cast<Style>(style - names.begin());
        if (const auto s = entry.find("seed"); s != entry.end()) {
            if (!s->is_number_unsigned()) {
                error = where + "field 'seed' must be a whole number from 0";
                return std::nullopt;
            }
            d.seed = s->get<std::uint64_t>();
        }
        stations.push_back(std::move(d));
    }
    return stations;
}

std::optional<std::vector<SingleRadioStation::Definition>> SingleRadioStation::LoadDefinitions(
    std::string& error) {
    const nlohmann::json* file = Resources::LoadJson(kStationsAsset);
    if (!file) {
        error = std::string("content/") + kStationsAsset + ".json is missing or not JSON";
        return std::nullopt;
    }
    return FromJson(*file, error);
}
