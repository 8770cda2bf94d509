/*
 * Converts the traffic sections of a city between their stored JSON text and typed records. Read
 * parses each section, runs a reader over its entries and hands over the result only if all four
 * sections succeed. The pool and the spawn zones are described by field tables that serve both
 * directions, so what Write produces follows the same definitions that Read checks. Pedestrians
 * and waypoint movers have readers only, and Write leaves their sections alone.
 */
#include "roads/TrafficCityData.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Layers.h"
#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonTable.h"
#include "platform/serialization/JsonValueOut.h"
#include "roads/CityNumbers.h"
#include "roads/detail/TrafficHooks.h"
#include "roads/detail/TrafficJson.h"

namespace {

using nlohmann::json;
using Pool = TrafficCityData::PoolEntry;
using Zone = TrafficCityData::Zone;
using SpawnPoint = TrafficCityData::SpawnPoint;

// Shared upper limit for pool counts, cars per zone and a mover's waypoint number.
constexpr int kMaxCount = 100000;
constexpr JsonNeed kOptional = JsonNeed::Optional;

// Reads the names first and then looks each one up; a negative index means the layer is unknown.
// The names are kept as text, so they can be written back unchanged. Once a fault is recorded, the
// Ok test skips further lookups and the first bad name is the one reported.
void ReadLayerNames(JsonFields& f, const char* key, std::vector<std::string>& names) {
    f.StringList(key, names);
    for (const std::string& name : names) {
        if (f.Ok() && Layers::NameToLayer(name) < 0) f.Fail(key, "names no layer \"" + name + "\"");
    }
}

/// A list of layer names, each checked against the project's layers.
JsonTable<Zone>::ReadFn LayerNames(const char* key, std::vector<std::string> Zone::*member) {
    // The lambda copies the `key` pointer, not its characters, and the table that holds it is
    // static. Keys must therefore live as long as the program, as string literals do.
    return [=](JsonFields& f, Zone& zone) { ReadLayerNames(f, key, zone.*member); };
}

JsonTable<Zone>::WriteFn WriteLayerNames(const char* key, std::vector<std::string> Zone::*member) {
    return [=](JsonOut& out, const Zone& zone) {
        out.Key(key);
        out.StringList(zone.*member);
    };
}

// --- the written records' fields, in the order they are written ------------------------

const JsonTable<Pool>& PoolTable() {
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const JsonTable<Pool> table =
        JsonTable<Pool>()
            .String("template", &Pool::templatePath, JsonNeed::NonEmpty)
            .Int("count", &Pool::count, 0, kMaxCount);
    return table;
}

const JsonTable<SpawnPoint>& SpawnPointTable() {
    static const JsonTable<SpawnPoint> table =
        JsonTable<SpawnPoint>()
            .Vec3("position", &SpawnPoint::position, JsonNeed::Required)
            .Vec3("forward", &SpawnPoint::forward, JsonNeed::Required)
            .FloatAtLeast("sleepTime", &SpawnPoint::sleepTime, 0.0f, false);
    return table;
}

void ReadSpawnPoints(JsonFields& f, Zone& zone) {
    // Each point starts from the struct's defaults, so one without "sleepTime" keeps 5. Finish
    // runs after the table has read its fields, because it closes the check of the entry.
    TrafficDetail::ObjectList(f, "spawnPoints", [&](JsonFields& p) {
        SpawnPoint point;
        SpawnPointTable().Read(p, point);
        p.Finish();
        zone.spawnPoints.push_back(point);
    });
}

void WriteSpawnPoints(JsonOut& out, const Zone& zone) {
    out.Key("spawnPoints");
    SpawnPointTable().WriteList(out, zone.spawnPoints);
}

// The order of the calls is the order of the fields in the written file. A zone without a name is
// written with no "name" field, while layer lists and spawn points need custom functions because
// they are lists inside the entry.
const JsonTable<Zone>& ZoneTable() {
    static const JsonTable<Zone> table =
        JsonTable<Zone>()
            .String("name", &Zone::name, kOptional, JsonWrite::UnlessDefault)
            .Vec3("position", &Zone::position)
            .Float("yaw", &Zone::yaw)
            .Vec2("size", &Zone::size)
            .Int("maxCarCount", &Zone::maxCarCount, 0, kMaxCount)
            .FloatAtLeast("despawnDistance", &Zone::despawnDistance, 0.0f, false)
            .FloatAtLeast("minSpawnDistance", &Zone::minSpawnDistance, 0.0f, false)
            .FloatAtLeast("timeStep", &Zone::timeStep, 0.0f, true)
            .Float("yPosition", &Zone::yPosition)
            .Float("minCameraToSpawnPointAngle", &Zone::minCameraToSpawnPointAngle)
            .Custom("collisionCheckLayers",
                    LayerNames("collisionCheckLayers", &Zone::collisionCheckLayers),
                    WriteLayerNames("collisionCheckLayers", &Zone::collisionCheckLayers))
            .Custom("occlusionCheckLayers",
                    LayerNames("occlusionCheckLayers", &Zone::occlusionCheckLayers),
                    WriteLayerNames("occlusionCheckLayers", &Zone::occlusionCheckLayers))
            .Custom("spawnPoints", ReadSpawnPoints, WriteSpawnPoints);
    return table;
}

void ReadPool(JsonFields& f, TrafficCityData& data) {
    Pool entry;
    PoolTable().Read(f, entry);
    f.Finish();
    // The entry is appended even when a field was bad; Read then drops the whole local result, so
    // it never reaches the caller.
    data.aiPool.push_back(entry);
}

void ReadZone(JsonFields& f, TrafficCityData& data) {
    Zone zone;
    ZoneTable().Read(f, zone);
    f.Finish();
    data.spawnZones.push_back(std::move(zone));
}

// Reads a group with its nested walkers. Name, waypoints and walkers may be absent, but a walker
// that is listed must have a position.
void ReadPedestrians(JsonFields& f, TrafficCityData& data) {
    TrafficCityData::PedestrianGroup g;
    f.String("name", g.name);
    TrafficDetail::Vec3List(f, "waypoints", g.waypoints);
    TrafficDetail::ObjectList(f, "walkers", [&](JsonFields& wf) {
        TrafficCityData::Walker walker;
        wf.Vec3("position", walker.position, JsonNeed::Required);
        wf.FloatAtLeast("speed", walker.speed, 0.0f, false);
        wf.FloatAtLeast("targetDistance", walker.targetDistance, 0.0f, true);
        wf.Finish();
        g.walkers.push_back(walker);
    });
    f.Finish();
    data.pedestrians.push_back(std::move(g));
}

// Only the position is required; other absent fields keep the defaults of Mover. The caller passes
// a new Mover for each entry, so nothing carries over from the one before.
void ReadMover(JsonFields& f, TrafficCityData::Mover& m) {
    f.String("name", m.name);
    f.Vec3("position", m.position, JsonNeed::Required);
    f.Float("yaw", m.yaw);
    f.Vec3("size", m.size);
    f.Int("wayPointNumber", m.wayPointNumber, 0, kMaxCount);
    f.FloatAtLeast("wayPointDistance", m.wayPointDistance, 0.0f, false);
    f.FloatAtLeast("collisionDistance", m.collisionDistance, 0.0f, false);
    f.FloatAtLeast("maxSpeed", m.maxSpeed, 0.0f, false);
    f.FloatAtLeast("maxTurnSpeed", m.maxTurnSpeed, 0.0f, false);
    f.FloatAtLeast("maxAcceleration", m.maxAcceleration, 0.0f, false);
    f.FloatAtLeast("maxBreak", m.maxBreak, 0.0f, false);
    f.Finish();
}

// Waypoints and movers are gathered into one group, which is moved into the data once both lists
// are read.
void ReadMovers(JsonFields& f, TrafficCityData& data) {
    TrafficCityData::MoverGroup g;
    f.String("name", g.name);
    TrafficDetail::ObjectList(f, "waypoints", [&](JsonFields& wf) {
        TrafficCityData::MoverWaypoint waypoint;
        wf.Vec3("position", waypoint.position, JsonNeed::Required);
        wf.FloatAtLeast("radius", waypoint.radius, 0.0f, false);
        wf.Finish();
        g.waypoints.push_back(waypoint);
    });
    TrafficDetail::ObjectList(f, "movers", [&](JsonFields& mf) {
        TrafficCityData::Mover mover;
        ReadMover(mf, mover);
        g.movers.push_back(mover);
    });
    f.Finish();
    data.waypointMovers.push_back(std::move(g));
}

template <class Reader>
void ReadSection(const CityFile::City& city, const char* key, TrafficCityData& data,
                 std::string& error, Reader read) {
    for (const auto& [sectionKey, text] : city.otherSections) {
        // Skips other sections, and also everything after a fault, so the first error is kept. If
        // the same key occurs twice, the entries of both sections are appended.
        if (sectionKey != key || !error.empty()) continue;
        // Exceptions are turned off for the parse. Malformed text gives a discarded value, which
        // is not an array, so it ends in the same error as a section of the wrong type.
        const json list = json::parse(text, nullptr, false);
        if (!list.is_array()) {
            error = std::string(key) + ": must be a list";
            return;
        }
        for (std::size_t i = 0; i < list.size() && error.empty(); ++i) {
            // The entry's index goes into the error location, counted from zero: the third zone is
            // "spawnZones[2]".
            JsonFields f(list[i], std::string(key) + "[" + std::to_string(i) + "]", error);
            CityNumbers::Limit(f);
            read(f, data);
        }
    }
}

}  // namespace

bool TrafficCityData::Read(const CityFile::City& city, const std::string& fileName,
                           TrafficCityData& data, std::string& error) {
    TrafficDetail::EnsureProjectLayers();
    // Everything is read into a local object, which is what leaves `data` unchanged when any
    // section fails.
    TrafficCityData read;
    std::string problem;
    // The four calls share `problem`; after one fails, the later ones find it set and read
    // nothing.
    ReadSection(city, "aiPool", read, problem, ReadPool);
    ReadSection(city, "spawnZones", read, problem, ReadZone);
    ReadSection(city, "pedestrians", read, problem, ReadPedestrians);
    ReadSection(city, "waypointMovers", read, problem, ReadMovers);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    data = std::move(read);
    return true;
}

// --- writing ------------------------------------------------------------------------------

namespace {

/// Writes `items` as the section `key` of `city`'s other sections,
/// replacing what it held.
template <class Item>
void Replace(CityFile::City& city, const std::string& key, const JsonTable<Item>& table,
             const std::vector<Item>& items) {
    JsonValueOut out;
    table.WriteList(out, items);
    // Sections are stored as JSON text, the form ReadSection parses again.
    const std::string text = out.Result().dump();
    for (auto& [sectionKey, section] : city.otherSections) {
        if (sectionKey != key) continue;
        // Overwrites the text in place, so the section keeps its position among the others. Only
        // the first section with this key is replaced.
        section = text;
        return;
    }
    // Reached only when the city had no such section yet; the new one goes to the end.
    city.otherSections.emplace_back(key, text);
}

}  // namespace

// An empty pool or zone list still replaces what the section held, so a caller that wants to keep
// existing entries must have them in `data`.
void TrafficCityData::Write(const TrafficCityData& data, CityFile::City& city) {
    Replace(city, "aiPool", PoolTable(), data.aiPool);
    Replace(city, "spawnZones", ZoneTable(), data.spawnZones);
}
