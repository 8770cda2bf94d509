/*
 * Builds a table of distances between pairs of cities and turns it into JSON and back. Generate
 * lists the city folder, loads each city and asks the service for the pairs still missing;
 * LoadGoogleApiData makes the request and takes the number out of the XML answer. The vectors
 * cities and paths_ run in parallel by index, and AddCity extends both together. Pairs hold plain
 * pointers into the cities that GameCity::Load shares, so cities are matched by address and the
 * table must not outlive a GameCity::ClearLoaded call. Failures come back as false with a text in
 * error.
 */
#include "persistence/GameCitiesList.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "persistence/GameCity.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/XmlText.h"

namespace {

/// A city name as a query value: blanks as "+", letters, digits and "-._~"
/// as they are, every other byte as %XX.
std::string QueryValue(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : name) {
        // The unsigned value is needed twice: std::isalnum is undefined for negative arguments,
        // and a shifted negative char would index outside kHex. "&" is 0x26 and becomes "%26"; a
        // two-byte UTF-8 letter such as C3 A9 becomes "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ') {
            out += '+';
        } else if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// The whole text must be one int, because the parse has to end exactly at the end of the text.
// "41250" gives 41250, while "41250 m", "12.5", a leading blank and a figure too large for int
// give nothing.
std::optional<int> Decimal(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string GameCitiesList::DistanceQuery(std::string_view origin, std::string_view destination) {
    return "origins=" + QueryValue(origin) + "&destinations=" + QueryValue(destination);
}

bool GameCitiesList::LoadGoogleApiData(CitiesPairData& pair, DistanceService& service,
                                       std::string& error) {
    // Both names are read through these pointers below, and a default-built pair has them null.
    if (!pair.city1 || !pair.city2) {
        error = "a pair without its two cities";
        return false;
    }
    const std::string query = DistanceQuery(pair.city1->cityName, pair.city2->cityName);
    std::string answer;
    std::string why;
    if (!service.Request(kRequestPath, query, answer, why)) {
        error =
            "the distance request " + std::string(kRequestPath) + "?" + query + " failed: " + why;
        return false;
    }
    // From here on why carries the reason for a missing element, no longer that of the request.
    // The message below tells the two cases apart: an element whose text is not a whole number is
    // quoted, otherwise why is used.
    const std::optional<std::string> text = XmlText::FirstChildTextOf(answer, "distance", why);
    const std::optional<int> distance = text ? Decimal(*text) : std::nullopt;
    if (!distance) {
        error = "the answer to " + query +
                " has no distance: " + (text ? "\"" + *text + "\" is not a whole number" : why);
        return false;
    }
    // Written only after every check has passed, so a failed call leaves the earlier distance in
    // place.
    pair.distance = *distance;
    return true;
}

bool GameCitiesList::Generate(DistanceService& service, std::string& error) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    // The error_code forms of the iterator report trouble here instead of throwing. The loop can
    // stop through an error or at the end of the folder, so listed has to be tested again after
    // it.
    std::error_code listed;
    for (fs::directory_iterator it(Resources::PathOf(kCitiesFolder), listed), end;
         !listed && it != end; it.increment(listed)) {
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    if (listed) {
        error = "cannot list " + std::string(kCitiesFolder) + ": " + listed.message();
        return false;
    }
    // Directory iteration has no defined order. Sorting fixes the order of newly added cities, and
    // with it which city comes first in each pair.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = std::string(kCitiesFolder) + "/" + name;
        const GameCity* city = GameCity::Load(path);
        if (!city) {
            error = "the city " + path + " cannot be read";
            return false;
        }
        // Compares display names, not addresses or paths: when two files share a cityName, the
        // first one listed stays and the other is skipped.
        const bool listedAlready = std::any_of(cities.begin(), cities.end(), [city](auto* c) {
            return c->cityName == city->cityName;
        });
        if (!listedAlready) AddCity(city, path);
    }
    for (std::size_t i = 0; i < cities.size(); ++i) {
        // Starting at i + 1 visits each two cities once and never a city with itself: three cities
        // give (0,1), (0,2) and (1,2).
        for (std::size_t j = i + 1; j < cities.size(); ++j) {
            if (HasPair(cities[i], cities[j])) continue;
            CitiesPairData pair{cities[i], cities[j], 0};
            // Cities and pairs added so far stay in the table, and HasPair skips them, so another
            // call on the same table goes on from the pair that failed.
            if (!LoadGoogleApiData(pair, service, error)) return false;
            citiesPair.push_back(pair);
        }
    }
    return true;
}

bool GameCitiesList::HasPair(const GameCity* a, const GameCity* b) const {
    return std::any_of(citiesPair.begin(), citiesPair.end(), [a, b](const CitiesPairData& p) {
        return (p.city1 == a && p.city2 == b) || (p.city1 == b && p.city2 == a);
    });
}

// Every addition has to go through here: PathOf and FromJson use an index of cities on paths_, so
// a city pushed without its path would break the match.
void GameCitiesList::AddCity(const GameCity* city, std::string path) {
    cities.push_back(city);
    paths_.push_back(std::move(path));
}

// Gives an empty string for a city that is not in the list.
std::string GameCitiesList::PathOf(const GameCity* city) const {
    for (std::size_t i = 0; i < cities.size(); ++i) {
        if (cities[i] == city) return paths_[i];
    }
    return {};
}

nlohmann::json GameCitiesList::ToJson() const {
    nlohmann::json json;
    json["cities"] = paths_;
    // Set to an array up front so that a table without pairs is written as [] rather than null.
    json["citiesPair"] = nlohmann::json::array();
    for (const CitiesPairData& pair : citiesPair) {
        json["citiesPair"].push_back({{"city1", PathOf(pair.city1)},
                                      {"city2", PathOf(pair.city2)},
                                      {"distance", pair.distance}});
    }
    return json;
}

// Works on a local table and gathers the problems of all entries, so one call reports them
// together. Only a wrong overall shape ends the reading at once.
bool GameCitiesList::FromJson(const nlohmann::json& json, GameCitiesList& out, std::string& error) {
    GameCitiesList list;
    std::vector<std::string> problems;
    // Finds a pair's city among those already listed, comparing the path text exactly as written,
    // so a pair must spell a path as "cities" does. It loads nothing itself, which is why the
    // cities are read before the pairs.
    const auto cityAt = [&list, &problems](const nlohmann::json& value) -> const GameCity* {
        if (!value.is_string()) {
            problems.push_back("a city that is not an asset path");
            return nullptr;
        }
        const std::string path = value.get<std::string>();
        const GameCity* city = nullptr;
        for (std::size_t i = 0; i < list.cities.size(); ++i) {
            if (list.paths_[i] == path) city = list.cities[i];
        }
        if (!city) problems.push_back("\"" + path + "\" is not one of the listed cities");
        return city;
    };
    // The contains tests must come first, since operator[] on a const json object requires the key
    // to exist. "citiesPair" may be absent; "cities" may not.
    if (!json.is_object() || !json.contains("cities") || !json["cities"].is_array() ||
        (json.contains("citiesPair") && !json["citiesPair"].is_array())) {
        error = "not a table of cities and their pairs";
        return false;
    }
    for (const nlohmann::json& value : json["cities"]) {
        const GameCity* city =
            value.is_string() ? GameCity::Load(value.get<std::string>()) : nullptr;
        if (!city) {
            problems.push_back("the city " + value.dump() + " cannot be read");
            continue;
        }
        list.AddCity(city, value.get<std::string>());
    }
    if (json.contains("citiesPair")) {
        for (const nlohmann::json& pair : json["citiesPair"]) {
            if (!pair.is_object() || !pair.contains("city1") || !pair.contains("city2") ||
                !pair.contains("distance") || !pair["distance"].is_number_integer()) {
                problems.push_back("a pair without city1, city2 and a whole distance");
                continue;
            }
            // Both ends are looked up before either is tested, so two bad paths in one pair are
            // both reported.
            const GameCity* a = cityAt(pair["city1"]);
            const GameCity* b = cityAt(pair["city2"]);
            if (!a || !b) continue;
            // An address comparison, so it also catches two spellings of a path that load the same
            // city.
            if (a == b) {
                problems.push_back("a pair of " + a->cityName + " with itself");
                continue;
            }
            list.citiesPair.push_back({a, b, pair["distance"].get<int>()});
        }
    }
    if (!problems.empty()) {
        error.clear();
        for (const std::string& problem : problems)
            error += (error.empty() ? "" : "; ") + problem;
        return false;
    }
    // The only write to out, reached when no problem was found.
    out = std::move(list);
    return true;
}
