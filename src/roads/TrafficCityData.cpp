/*
 * Turns the raw JSON sections kept in a city's otherSections into TrafficCityData and writes part
 * of it back. Reading runs one reader per section over a scratch object and one shared error
 * string; once that string holds a message, the remaining entries and sections are skipped. The
 * scratch object replaces the caller's data only if the string is still empty at the end. Writing
 * goes the other way for the pool and the spawn zones alone, so pedestrians and waypoint movers
 * pass through a Write untouched, as the text they were.
 */
#include "roads/TrafficCityData.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Layers.h"
#include "roads/JsonFields.h"
#include "roads/detail/TrafficHooks.h"
#include "roads/detail/TrafficJson.h"

namespace {

using nlohmann::json;
using RoadDetail::JsonFields;
using RoadDetail::ShortFloat;

// Shared upper limit for pool counts, a zone's maxCarCount and a mover's wayPointNumber.
constexpr int kMaxCount = 100000;

// The names are kept as strings; the lookup only checks them, a negative layer meaning that no
// layer has that name. The layers must therefore be registered before a section is read, which
// Read sees to. Testing Ok() first keeps a layer complaint from following an earlier failure of
// the same object.
void ReadLayerNames(JsonFields& f, const char* key, std::vector<std::string>& names) {
    f.StringList(key, names);
    for (const std::string& name : names) {
        if (f.Ok() && Layers::NameToLayer(name) < 0) f.Fail(key, "names no layer \"" + name + "\"");
    }
}

void ReadPool(const json& o, const std::string& where, TrafficCityData& data, std::string& error) {
    TrafficCityData::PoolEntry entry;
    JsonFields f(o, where, error);
    f.RequiredString("template", entry.templatePath);
    f.Int("count", entry.count, 0, kMaxCount);
    f.Finish();
    // The entry is added even if a field failed. It never reaches the caller, because Read drops
    // the whole scratch object when there is an error.
    data.aiPool.push_back(entry);
}

void ReadZone(const json& o, const std::string& where, TrafficCityData& data, std::string& error) {
    TrafficCityData::Zone z;
    JsonFields f(o, where, error);
    f.String("name", z.name);
    f.Vec3("position", z.position);
    f.Float("yaw", z.yaw);
    f.Vec2("size", z.size);
    f.Int("maxCarCount", z.maxCarCount, 0, kMaxCount);
    f.FloatAtLeast("despawnDistance", z.despawnDistance, 0.0f, false);
    f.FloatAtLeast("minSpawnDistance", z.minSpawnDistance, 0.0f, false);
    f.FloatAtLeast("timeStep", z.timeStep, 0.0f, true);
    f.Float("yPosition", z.yPosition);
    f.Float("minCameraToSpawnPointAngle", z.minCameraToSpawnPointAngle);
    ReadLayerNames(f, "collisionCheckLayers", z.collisionCheckLayers);
    ReadLayerNames(f, "occlusionCheckLayers", z.occlusionCheckLayers);
    // Each spawn point gets its own JsonFields but writes to the same error string as the zone, so
    // one bad point fails the whole read.
    TrafficDetail::ObjectList(f, "spawnPoints", error, [&](const json& p, const std::string& at) {
        TrafficCityData::SpawnPoint point;
        JsonFields pf(p, at, error);
        pf.RequiredVec3("position", point.position);
        pf.RequiredVec3("forward", point.forward);
        pf.FloatAtLeast("sleepTime", point.sleepTime, 0.0f, false);
        pf.Finish();
        z.spawnPoints.push_back(point);
    });
    f.Finish();
    data.spawnZones.push_back(std::move(z));
}

void ReadPedestrians(const json& o, const std::string& where, TrafficCityData& data,
                     std::string& error) {
    TrafficCityData::PedestrianGroup g;
    JsonFields f(o, where, error);
    f.String("name", g.name);
    TrafficDetail::Vec3List(f, "waypoints", g.waypoints);
    TrafficDetail::ObjectList(f, "walkers", error, [&](const json& w, const std::string& at) {
        TrafficCityData::Walker walker;
        JsonFields wf(w, at, error);
        wf.RequiredVec3("position", walker.position);
        wf.FloatAtLeast("speed", walker.speed, 0.0f, false);
        wf.FloatAtLeast("targetDistance", walker.targetDistance, 0.0f, true);
        wf.Finish();
        g.walkers.push_back(walker);
    });
    f.Finish();
    data.pedestrians.push_back(std::move(g));
}

// Fills a mover handed in by the caller instead of appending to the data, because movers belong to
// a group that ReadMovers is still building.
void ReadMover(const json& o, const std::string& where, TrafficCityData::Mover& m,
               std::string& error) {
    JsonFields f(o, where, error);
    f.String("name", m.name);
    f.RequiredVec3("position", m.position);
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

void ReadMovers(const json& o, const std::string& where, TrafficCityData& data,
                std::string& error) {
    TrafficCityData::MoverGroup g;
    JsonFields f(o, where, error);
    f.String("name", g.name);
    TrafficDetail::ObjectList(f, "waypoints", error, [&](const json& w, const std::string& at) {
        TrafficCityData::MoverWaypoint waypoint;
        JsonFields wf(w, at, error);
        wf.RequiredVec3("position", waypoint.position);
        wf.FloatAtLeast("radius", waypoint.radius, 0.0f, false);
        wf.Finish();
        g.waypoints.push_back(waypoint);
    });
    TrafficDetail::ObjectList(f, "movers", error, [&](const json& m, const std::string& at) {
        TrafficCityData::Mover mover;
        ReadMover(m, at, mover, error);
        g.movers.push_back(mover);
    });
    f.Finish();
    data.waypointMovers.push_back(std::move(g));
}

// Finds the sections named `key`, parses their text and hands each list element to `read`. A city
// without the section leaves its list empty and is no error; if the key occurs twice, the entries
// of both are appended in order.
template <class Reader>
void ReadSection(const CityFile::City& city, const char* key, TrafficCityData& data,
                 std::string& error, Reader read) {
    for (const auto& [sectionKey, text] : city.otherSections) {
        if (sectionKey != key || !error.empty()) continue;
        // With exceptions turned off, malformed text parses to a discarded value. That is not an
        // array either, so broken JSON and a value of the wrong type both end in the message
        // below.
        const json list = json::parse(text, nullptr, false);
        if (!list.is_array()) {
            error = std::string(key) + ": must be a list";
            return;
        }
        // The label carries the zero-based index: a problem in the third zone is reported under
        // "spawnZones[2]". The loop ends at the first entry that sets an error.
        for (std::size_t i = 0; i < list.size() && error.empty(); ++i)
            read(list[i], std::string(key) + "[" + std::to_string(i) + "]", data, error);
    }
}

}  // namespace

bool TrafficCityData::Read(const CityFile::City& city, const std::string& fileName,
                           TrafficCityData& data, std::string& error) {
    // Must come before the sections, since ReadLayerNames looks up layer names while the zones are
    // read.
    TrafficDetail::EnsureProjectLayers();
    TrafficCityData read;
    // A fresh string rather than the caller's `error`: ReadSection takes text in it as a failure,
    // so a message left over from an earlier call would make it skip every section.
    std::string problem;
    ReadSection(city, "aiPool", read, problem, ReadPool);
    ReadSection(city, "spawnZones", read, problem, ReadZone);
    ReadSection(city, "pedestrians", read, problem, ReadPedestrians);
    ReadSection(city, "waypointMovers", read, problem, ReadMovers);
    if (!problem.empty()) {
        // A section that is not a list gives, for example, "<fileName>: aiPool: must be a list".
        error = fileName + ": " + problem;
        return false;
    }
    data = std::move(read);
    return true;
}

// --- writing ------------------------------------------------------------------------------

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson Vec(const glm::vec3& v) {
    return OrderedJson::array({ShortFloat(v.x), ShortFloat(v.y), ShortFloat(v.z)});
}

// The ordered JSON type keeps keys in the order they are set here, so written zones have a stable
// layout. Only an empty name is left out; the other fields are written even when they equal their
// defaults.
OrderedJson ZoneJson(const TrafficCityData::Zone& z) {
    OrderedJson o = OrderedJson::object();
    if (!z.name.empty()) o["name"] = z.name;
    o["position"] = Vec(z.position);
    o["yaw"] = ShortFloat(z.yaw);
    o["size"] = OrderedJson::array({ShortFloat(z.size.x), ShortFloat(z.size.y)});
    o["maxCarCount"] = z.maxCarCount;
    o["despawnDistance"] = ShortFloat(z.despawnDistance);
    o["minSpawnDistance"] = ShortFloat(z.minSpawnDistance);
    o["timeStep"] = ShortFloat(z.timeStep);
    o["yPosition"] = ShortFloat(z.yPosition);
    o["minCameraToSpawnPointAngle"] = ShortFloat(z.minCameraToSpawnPointAngle);
    o["collisionCheckLayers"] = z.collisionCheckLayers;
    o["occlusionCheckLayers"] = z.occlusionCheckLayers;
    // Set before the loop so that a zone without spawn points still gets an empty list instead of
    // no key.
    o["spawnPoints"] = OrderedJson::array();
    for (const TrafficCityData::SpawnPoint& p : z.spawnPoints) {
        o["spawnPoints"].push_back(OrderedJson{{"position", Vec(p.position)},
                                               {"forward", Vec(p.forward)},
                                               {"sleepTime", ShortFloat(p.sleepTime)}});
    }
    return o;
}

// Overwrites the first section with this key where it stands, which keeps the order of the
// sections, or appends a new one if there is none.
void Replace(CityFile::City& city, const std::string& key, const OrderedJson& list) {
    for (auto& [sectionKey, text] : city.otherSections) {
        if (sectionKey != key) continue;
        text = list.dump();
        return;
    }
    city.otherSections.emplace_back(key, list.dump());
}

}  // namespace

// An empty pool or zone list is written as [], so entries the city held before in these two
// sections are gone afterwards.
void TrafficCityData::Write(const TrafficCityData& data, CityFile::City& city) {
    OrderedJson pool = OrderedJson::array();
    for (const PoolEntry& entry : data.aiPool)
        pool.push_back(OrderedJson{{"template", entry.templatePath}, {"count", entry.count}});
    OrderedJson zones = OrderedJson::array();
    for (const Zone& zone : data.spawnZones)
        zones.push_back(ZoneJson(zone));
    Replace(city, "aiPool", pool);
    Replace(city, "spawnZones", zones);
}
