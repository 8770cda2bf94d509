/*
 * Turns the raw "stops" and "lines" texts of a city file into checked stops and lines. Stops are
 * read first, because a line refers to them by name and keeps their indices. Reading ends at the
 * first error, whose text gathers the element and then the file name on its way out. Results
 * collect in a local object that replaces the caller's only after everything has passed.
 */
#include "busline/CityLines.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "roads/CityNumbers.h"

namespace {

using CityFields = JsonFields;
using nlohmann::json;

constexpr int kMaxPrice = 1000000;
constexpr int kMaxLevel = 1000;
constexpr int kMaxPassengers = 1000;

// Gives for example stops[2] "Market", or just stops[2] when there is no usable name. It runs
// before the element is checked, so it must cope with a value that is not an object.
std::string Element(const char* list, std::size_t index, const json& object) {
    std::string where = std::string(list) + "[" + std::to_string(index) + "]";
    if (object.is_object() && object.contains("name") && object["name"].is_string())
        where += " \"" + object["name"].get<std::string>() + "\"";
    return where;
}

// Five points 3 to the right of the stop, at z = 2, 4, 6, 8 and 10. The count follows
// `kMaxWaitingPassengers`, so the defaults always pass the minimum checked in `ReadStop`.
std::vector<glm::vec3> DefaultSpawnPoints() {
    std::vector<glm::vec3> points;
    for (int i = 0; i < CityLines::kMaxWaitingPassengers; ++i)
        points.emplace_back(3.0f, 0.0f, 2.0f + 2.0f * static_cast<float>(i));
    return points;
}

std::vector<glm::vec3> DefaultLeavePoints() {
    return {{8.0f, 0.0f, 0.0f}, {8.0f, 0.0f, 12.0f}};
}

void ReadStop(const json& object, std::size_t index, CityLines::Stop& stop, std::string& error) {
    CityFields f(object, Element("stops", index, object), error);
    CityNumbers::Limit(f);
    f.String("name", stop.name, JsonNeed::NonEmpty);
    f.Vec3("position", stop.position, JsonNeed::Required);
    f.Float("yaw", stop.yaw);
    f.Bool("terminal", stop.terminal);
    // The defaults depend on `terminal`, so they are set after it is read and before the lists,
    // which replace them when authored.
    stop.spawnPoints = stop.terminal ? std::vector<glm::vec3>{} : DefaultSpawnPoints();
    stop.leavePoints = stop.terminal ? std::vector<glm::vec3>{} : DefaultLeavePoints();
    f.Vec3List("spawnPoints", stop.spawnPoints);
    f.Vec3List("leavePoints", stop.leavePoints);
    f.Vec3("bayPosition", stop.bayPosition);
    f.Vec3("triggerPosition", stop.triggerPosition);
    f.Vec3("mapMarkPosition", stop.mapMarkPosition);
    f.Vec3("mapMarkScale", stop.mapMarkScale);
    f.Finish();
    // Earlier errors are left as they are, and a terminal needs no points. An authored list that
    // is too short is refused, not topped up with defaults.
    if (!f.Ok() || stop.terminal) return;
    if (static_cast<int>(stop.spawnPoints.size()) < CityLines::kMaxWaitingPassengers)
        f.Fail("spawnPoints", "a stop needs at least " +
                                  std::to_string(CityLines::kMaxWaitingPassengers) +
                                  " waiting positions");
    else if (stop.leavePoints.empty())
        f.Fail("leavePoints", "a stop needs at least one");
}

void ReadDayCycle(CityFields& f, BusLine::DayCycle& out) {
    std::string text;
    f.String("dayCycle", text);
    // A missing field leaves `text` empty and means day, as an empty string does. The comparison
    // is exact, so "night" in lower case is an error.
    if (text.empty() || text == "DAY") {
        out = BusLine::DayCycle::DAY;
    } else if (text == "NIGHT") {
        out = BusLine::DayCycle::NIGHT;
    } else {
        f.Fail("dayCycle", "must be \"DAY\" or \"NIGHT\"");
    }
}

/// Resolves a line's stop names against the stops read before.
void ResolveStops(CityFields& f, const CityLines& lines, const std::vector<std::string>& names,
                  const std::string& terminal, CityLines::Line& line) {
    if (names.empty()) return f.Fail("stops", "a line needs at least one stop to serve");
    // Holds stop indices, so a stop named twice on this line is caught; other lines may serve it
    // too.
    std::set<int> seen;
    for (const std::string& name : names) {
        const int stop = lines.FindStop(name);
        if (stop < 0) return f.Fail("stops", "no stop is named \"" + name + "\"");
        if (lines.stops[static_cast<std::size_t>(stop)].terminal)
            return f.Fail("stops", "\"" + name + "\" is a terminal");
        if (!seen.insert(stop).second) return f.Fail("stops", "\"" + name + "\" is listed twice");
        line.stops.push_back(stop);
    }
    line.terminal = lines.FindStop(terminal);
    if (line.terminal < 0) return f.Fail("terminal", "no stop is named \"" + terminal + "\"");
    if (!lines.stops[static_cast<std::size_t>(line.terminal)].terminal)
        f.Fail("terminal", "\"" + terminal + "\" is not a terminal");
}

void ReadLine(const json& object, std::size_t index, const CityLines& lines, CityLines::Line& line,
              std::string& error) {
    CityFields f(object, Element("lines", index, object), error);
    CityNumbers::Limit(f);
    f.String("name", line.name, JsonNeed::NonEmpty);
    std::vector<std::string> stopNames;
    std::string terminal;
    f.StringList("stops", stopNames);
    f.String("terminal", terminal, JsonNeed::NonEmpty);
    f.Int("ticketPrice", line.ticketPrice, 0, kMaxPrice);
    f.FloatAtLeast("metersPerMinute", line.metersPerMinute, 0.0f, true);
    f.Int("levelReq", line.levelReq, 0, kMaxLevel);
    f.Int("passengersReq", line.passengersReq, 0, kMaxPassengers);
    ReadDayCycle(f, line.dayCycle);
    f.Bool("elderlyPassengers", line.elderlyPassengers);
    f.Bool("disabledPassengers", line.disabledPassengers);
    f.Finish();
    // Names are resolved only once the fields themselves are sound, and `lines` must already hold
    // all the stops.
    if (f.Ok()) ResolveStops(f, lines, stopNames, terminal, line);
}

/// The section's list: a JSON array, or an empty one when the city has none.
bool SectionList(const CityFile::City& city, const std::string& key, const std::string& fileName,
                 json& out, std::string& error) {
    out = json::array();
    for (const auto& [name, text] : city.otherSections) {
        if (name != key) continue;
        // Parsing without exceptions turns malformed text into a discarded value, which is not an
        // array, so it is reported by the same message as a wrong type.
        out = json::parse(text, nullptr, false);
        if (out.is_array()) return true;
        error = fileName + ": \"" + key + "\" must be a list";
        return false;
    }
    return true;
}

bool ReadAll(const json& stopList, const json& lineList, const std::string& fileName,
             CityLines& read, std::string& error) {
    const auto tooMany = [&](const char* list, std::size_t count, int most) {
        if (count <= static_cast<std::size_t>(most)) return false;
        error = fileName + ": \"" + list + "\": a city has at most " + std::to_string(most) + " " +
                list + ", not " + std::to_string(count);
        return true;
    };
    // Checked before any element is read, so an oversized list costs no further work. These
    // messages already carry the file name, hence the direct return past the prefix added at the
    // end.
    if (tooMany("stops", stopList.size(), CityLines::kMostStops) ||
        tooMany("lines", lineList.size(), CityLines::kMostLines))
        return false;
    std::set<std::string> names;
    for (std::size_t i = 0; i < stopList.size() && error.empty(); ++i) {
        CityLines::Stop stop;
        ReadStop(stopList[i], i, stop, error);
        if (error.empty() && !names.insert(stop.name).second)
            error = Element("stops", i, stopList[i]) + ": the name is used twice";
        read.stops.push_back(std::move(stop));
    }
    // Stops and lines have separate name spaces: a line may be called the same as a stop.
    names.clear();
    for (std::size_t i = 0; i < lineList.size() && error.empty(); ++i) {
        CityLines::Line line;
        ReadLine(lineList[i], i, read, line, error);
        if (error.empty() && !names.insert(line.name).second)
            error = Element("lines", i, lineList[i]) + ": the name is used twice";
        read.lines.push_back(std::move(line));
    }
    if (error.empty()) return true;
    error = fileName + ": " + error;
    return false;
}

}  // namespace

// With stops {0, 2} and terminal 5 this gives {0, 2, 5}.
std::vector<int> CityLines::Line::BusStops() const {
    std::vector<int> all = stops;
    all.push_back(terminal);
    return all;
}

int CityLines::FindStop(const std::string& name) const {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        if (stops[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool CityLines::Read(const CityFile::City& city, const std::string& fileName, CityLines& out,
                     std::string& error) {
    json stopList, lineList;
    if (!SectionList(city, "stops", fileName, stopList, error)) return false;
    if (!SectionList(city, "lines", fileName, lineList, error)) return false;
    CityLines read;
    // Must start empty: the loops in `ReadAll` run only while it is, so text left in the caller's
    // `error` would otherwise end them at once.
    std::string problem;
    if (!ReadAll(stopList, lineList, fileName, read, problem)) {
        error = problem;
        return false;
    }
    out = std::move(read);
    return true;
}
