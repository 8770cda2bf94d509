/*
 * Converts bus stops and the legs between them to JSON and back, checking names and indices on the
 * way in. In the JSON a leg gives its target by name, while in memory `to` is an index into the
 * stop list. Read therefore maps all the names before it reads any stop, which lets a leg lead to
 * a stop further down the list. The first failure ends the read with a message that says where it
 * happened.
 */
#include "busline/BakedBusStops.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "roads/BakedJsonWriter.h"
#include "roads/CityNumbers.h"

namespace {

void WriteIndices(const std::vector<int>& indices, BakedJsonWriter& writer) {
    writer.BeginArray();
    for (int index : indices)
        writer.Int(index);
    writer.EndArray();
}

// `leg.to` must be a valid index into `section.stops`, since it is used unchecked to look up the
// name.
void WriteLeg(const BakedBusStops& section, const BakedBusStops::Leg& leg,
              BakedJsonWriter& writer) {
    writer.BeginObject();
    writer.Key("to");
    writer.String(section.stops[static_cast<std::size_t>(leg.to)].name);
    writer.Key("distance");
    writer.Float(leg.distance);
    writer.Key("points");
    WriteIndices(leg.points, writer);
    writer.Key("routes");
    WriteIndices(leg.routes, writer);
    writer.EndObject();
}

// Counts, not highest indices: with 100 points a stop's point may be 0 to 99.
struct Limits {
    int points = 0;
    int routes = 0;
};

// Checks the fields one by one first, then how they fit together. `leg.to` is set only once
// everything has passed.
bool ReadLeg(const BakedJson& object, const std::string& where, const Limits& limits,
             const std::map<std::string, int>& byName, BakedBusStops::Leg& leg,
             std::string& error) {
    FloatJsonFields f(object, where, error);
    CityNumbers::Limit(f);
    std::string to;
    f.String("to", to, JsonNeed::NonEmpty);
    f.FloatAtLeast("distance", leg.distance, 0.0f, false);
    f.IndexList("points", leg.points, limits.points - 1);
    f.IndexList("routes", leg.routes, limits.routes - 1);
    f.Finish();
    if (!f.Ok()) return false;
    auto found = byName.find(to);
    if (found == byName.end())
        f.Fail("to", "no stop is named \"" + to + "\"");
    else if (leg.points.empty())
        f.Fail("points", "a leg needs at least one point");
    else if (leg.routes.size() + 1 != leg.points.size())
        f.Fail("routes", "a leg needs one route between each two points");
    // An unknown name leaves `found` at the end of the map, so this has to return before it is
    // read.
    if (!f.Ok()) return false;
    leg.to = found->second;
    return true;
}

bool ReadStop(const BakedJson& object, const std::string& where, const Limits& limits,
              const std::map<std::string, int>& byName, BakedBusStops::Stop& stop,
              std::string& error) {
    FloatJsonFields f(object, where, error);
    CityNumbers::Limit(f);
    f.String("name", stop.name, JsonNeed::NonEmpty);
    f.Int("point", stop.point, 0, limits.points - 1);
    const BakedJson* legs = f.Array("legs");
    f.Finish();
    if (!f.Ok()) return false;
    // The lowest accepted value is 0, so a negative number here stands for an absent field.
    if (stop.point < 0) {
        f.Fail("point", "is missing");
        return false;
    }
    // `legs` may be null; the stop then simply has no legs, as with an empty list.
    for (std::size_t i = 0; legs && i < legs->size(); ++i) {
        BakedBusStops::Leg leg;
        const std::string legWhere = where + ": legs[" + std::to_string(i) + "]";
        if (!ReadLeg((*legs)[i], legWhere, limits, byName, leg, error)) return false;
        stop.legs.push_back(std::move(leg));
    }
    return true;
}

/// Stop names to indices; false (with `error`) for a stop without a name
/// or a name used twice.
bool IndexNames(const BakedJson& section, const std::string& where,
                std::map<std::string, int>& byName, std::string& error) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        const BakedJson& stop = section[i];
        const std::string at = where + "[" + std::to_string(i) + "]";
        // The type is checked before the name is taken out, because get would throw on anything
        // but a string.
        if (!stop.is_object() || !stop.contains("name") || !stop["name"].is_string()) {
            error = at + ": \"name\" is missing";
            return false;
        }
        // emplace keeps the earlier entry and reports the clash. A repeated name has to be
        // refused, as a leg naming it could mean either stop.
        if (!byName.emplace(stop["name"].get<std::string>(), static_cast<int>(i)).second) {
            error = at + ": the name is used twice";
            return false;
        }
    }
    return true;
}

}  // namespace

// Gives null for a `from` outside the list or when no leg leads to `to`; the first matching leg
// wins. The pointer leads into `stops` and lasts only while that stop's legs are left unchanged.
const BakedBusStops::Leg* BakedBusStops::Find(int from, int to) const {
    if (from < 0 || from >= static_cast<int>(stops.size())) return nullptr;
    for (const Leg& leg : stops[static_cast<std::size_t>(from)].legs) {
        if (leg.to == to) return &leg;
    }
    return nullptr;
}

// Stops go out in list order, and Read numbers them by their place, so they keep their indices.
void BakedBusStops::Write(const BakedBusStops& section, BakedJsonWriter& writer) {
    writer.BeginArray(true);
    for (const Stop& stop : section.stops) {
        writer.BeginObject(true);
        writer.Key("name");
        writer.String(stop.name);
        writer.Key("point");
        writer.Int(stop.point);
        writer.Key("legs");
        writer.BeginArray(true);
        for (const Leg& leg : stop.legs)
            WriteLeg(section, leg, writer);
        writer.EndArray();
        writer.EndObject();
    }
    writer.EndArray();
}

bool BakedBusStops::Read(const BakedJson& section, const std::string& where, int pointCount,
                         int routeCount, BakedBusStops& out, std::string& error) {
    if (!section.is_array()) {
        error = where + ": must be a list";
        return false;
    }
    std::map<std::string, int> byName;
    if (!IndexNames(section, where, byName, error)) return false;
    const Limits limits{pointCount, routeCount};
    // Collected in a local value, so a section that fails halfway leaves `out` as it was.
    BakedBusStops read;
    for (std::size_t i = 0; i < section.size(); ++i) {
        Stop stop;
        const std::string at = where + "[" + std::to_string(i) + "]";
        if (!ReadStop(section[i], at, limits, byName, stop, error)) return false;
        read.stops.push_back(std::move(stop));
    }
    out = std::move(read);
    return true;
}
