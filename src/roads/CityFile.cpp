#include "roads/CityFile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonText.h"
#include "platform/storage/AtomicFile.h"
#include "roads/JsonFields.h"

namespace {

using nlohmann::json;
using RoadDetail::JsonFields;
using RoadDetail::ShortFloat;

constexpr int kFormatVersion = 1;
constexpr int kMaxLanes = 16;
constexpr int kMaxLamps = 8;
constexpr int kMaxCount = 1000000;

std::string Element(const char* list, std::size_t index, const std::string& name = {}) {
    std::string where = std::string(list) + "[" + std::to_string(index) + "]";
    return name.empty() ? where : where + " \"" + name + "\"";
}

void ReadSettings(const json& object, CityFile::RoadSettings& s, std::string& error) {
    JsonFields f(object, "roadManager", error);
    f.Bool("isRouteMap", s.isRouteMap);
    f.Float("updateTime", s.updateTime);
    f.Float("spawnTime", s.spawnTime);
    f.String("location", s.location);
    f.Int("linesNumber", s.linesNumber, 0, kMaxLanes);
    f.FloatAtLeast("lineSpacing", s.lineSpacing, 0.0f, false);
    f.Float("crossRoadSpacing", s.crossRoadSpacing);
    f.FloatAtLeast("turnBezierStrength", s.turnBezierStrength, 0.0f, true);
    f.Int("numOfCars", s.numOfCars, 0, kMaxCount);
    f.StringList("carPerfabs", s.carPerfabs);
    f.Bool("lightsActive", s.lightsActive);
    f.FloatAtLeast("lightsChangeTime", s.lightsChangeTime, 0.0f, true);
    f.Int("mMaxNodeCount", s.mMaxNodeCount, 1, kMaxCount);
    f.FloatAtLeast("crossingExpansion", s.crossingExpansion, 0.0f, false);
    f.Finish();
}

void ReadNode(const json& object, std::size_t index, CityFile::Node& n, std::string& error) {
    const std::string name =
        object.is_object() && object.contains("name") && object["name"].is_string()
            ? object["name"].get<std::string>()
            : std::string();
    JsonFields f(object, Element("nodes", index, name), error);
    f.RequiredString("name", n.name);
    f.RequiredVec3("position", n.position);
    f.Bool("isAIEnabled", n.isAIEnabled);
    f.Float("offset", n.offset);
    f.FloatAtLeast("crossRange", n.crossRange, 0.0f, false);
    f.Bool("canTurnOverCrossroad", n.canTurnOverCrossroad);
    f.Bool("onlyStraight", n.onlyStraight);
    f.Bool("streetLights", n.streetLights);
    f.Bool("isStreight", n.isStreight);
    f.Bool("isCrossStreight", n.isCrossStreight);
    f.Bool("spawnPoint", n.spawnPoint);
    f.Float("spawnTimer", n.spawnTimer);
    f.StringList("connectedNodes", n.connectedNodes);
    if (n.connectedNodes.size() > static_cast<std::size_t>(CityFile::kMostNeighbours)) {
        f.Fail("connectedNodes",
               "a node has at most " + std::to_string(CityFile::kMostNeighbours) + " neighbours");
    }
    f.Finish();
}

void ReadStreet(const json& object, std::size_t index, CityFile::Street& s, std::string& error) {
    JsonFields f(object, Element("streets", index), error);
    f.String("name", s.name);
    std::vector<std::string> ends;
    f.StringList("nodes", ends);
    if (f.Ok() && ends.size() != 2) f.Fail("nodes", "must name exactly two nodes");
    if (f.Ok()) {
        s.nodes[0] = ends[0];
        s.nodes[1] = ends[1];
    }
    f.Bool("isOneWay", s.isOneWay);
    f.Bool("isOneWayRevers", s.isOneWayRevers);
    f.Float("oneWayOffsetStart", s.oneWayOffsetStart);
    f.Float("oneWayOffsetEnd", s.oneWayOffsetEnd);
    f.Int("linesNumber", s.linesNumber, 1, kMaxLanes);
    f.Vec3("streetOffset", s.streetOffset);
    f.Vec3("ctrlPoint1Offset", s.ctrlPoint1Offset);
    f.Bool("changeNodeExits", s.changeNodeExits);
    f.Finish();
}

void ReadLight(const json& object, std::size_t index, CityFile::LightHead& l, std::string& error) {
    const std::string name =
        object.is_object() && object.contains("name") && object["name"].is_string()
            ? object["name"].get<std::string>()
            : std::string();
    JsonFields f(object, Element("lights", index, name), error);
    f.RequiredString("name", l.name);
    f.RequiredVec3("position", l.position);
    f.Float("yaw", l.yaw);
    f.RequiredVec3("connectionPosition", l.connectionPosition);
    f.Int("lamps", l.lamps, 1, kMaxLamps);
    f.Float("minDist", l.minDist);
    f.Float("maxDist", l.maxDist);
    f.Float("minBrightness", l.minBrightness);
    f.Float("maxBrightness", l.maxBrightness);
    f.Int("searchNearestPoints", l.searchNearestPoints, 0, kMaxCount);
    f.FloatAtLeast("mUpdateTime", l.mUpdateTime, 0.0f, true);
    if (const json* trigger = f.Object("busTrigger")) {
        l.hasBusTrigger = true;
        JsonFields t(*trigger, f.Where() + ": busTrigger", error);
        t.RequiredVec3("position", l.busTrigger.position);
        t.Float("yaw", l.busTrigger.yaw);
        t.Vec3("size", l.busTrigger.size);
        t.Finish();
    }
    f.Finish();
}

template <class Item, class Reader>
void ReadList(JsonFields& top, const char* key, std::vector<Item>& out, Reader read, int most,
              std::string& error) {
    const json* list = top.Array(key);
    if (!list) return;
    if (list->size() > static_cast<std::size_t>(most)) {
        return top.Fail(key, "a city holds at most " + std::to_string(most) + " of these, not " +
                                 std::to_string(list->size()));
    }
    for (std::size_t i = 0; i < list->size() && error.empty(); ++i) {
        Item item;
        read((*list)[i], i, item, error);
        out.push_back(std::move(item));
    }
}

/// What the bake makes grows with the lanes at every junction: each street's
/// lanes counted at each of its ends (a street not authored has the road
/// manager's lanes).
void CheckLaneEnds(const CityFile::City& city, std::string& error) {
    std::map<std::pair<std::string, std::string>, int> lanes;
    for (const CityFile::Street& street : city.streets)
        lanes[std::minmax(street.nodes[0], street.nodes[1])] = street.linesNumber;
    long long ends = 0;
    for (const CityFile::Node& node : city.nodes) {
        for (const std::string& other : node.connectedNodes) {
            const auto found = lanes.find(std::minmax(node.name, other));
            const int count = found != lanes.end() ? found->second : city.roadManager.linesNumber;
            ends += std::max(count, 1);
        }
    }
    if (ends > CityFile::kMostLaneEnds) {
        error = "the streets have " + std::to_string(ends) +
                " lane ends (each street's lanes at each of its junctions); a city has at most " +
                std::to_string(CityFile::kMostLaneEnds);
    }
}

void CheckNames(const CityFile::City& city, std::string& error) {
    std::map<std::string, std::size_t> nodes;
    for (std::size_t i = 0; i < city.nodes.size() && error.empty(); ++i) {
        if (!nodes.emplace(city.nodes[i].name, i).second) {
            error = Element("nodes", i, city.nodes[i].name) + ": the name is used twice";
        }
    }
    for (std::size_t i = 0; i < city.nodes.size() && error.empty(); ++i) {
        const CityFile::Node& node = city.nodes[i];
        std::set<std::string> seen;
        for (std::size_t k = 0; k < node.connectedNodes.size() && error.empty(); ++k) {
            const std::string& other = node.connectedNodes[k];
            const std::string where = Element("nodes", i, node.name) + ": \"connectedNodes\"[" +
                                      std::to_string(k) + "]: ";
            if (!nodes.count(other))
                error = where + "unknown node \"" + other + "\"";
            else if (other == node.name)
                error = where + "the node is linked to itself";
            else if (!seen.insert(other).second)
                error = where + "\"" + other + "\" is listed twice";
        }
    }
    std::set<std::string> lightNames;
    for (std::size_t i = 0; i < city.lights.size() && error.empty(); ++i) {
        if (!lightNames.insert(city.lights[i].name).second) {
            error = Element("lights", i, city.lights[i].name) + ": the name is used twice";
        }
    }
    if (!error.empty()) return;
    auto linked = [&](const std::string& a, const std::string& b) {
        const auto& list = city.nodes[nodes[a]].connectedNodes;
        return std::find(list.begin(), list.end(), b) != list.end();
    };
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::string> streetNames;
    for (std::size_t i = 0; i < city.streets.size() && error.empty(); ++i) {
        const CityFile::Street& street = city.streets[i];
        const std::string where = Element("streets", i, street.name) + ": ";
        const std::string& a = street.nodes[0];
        const std::string& b = street.nodes[1];
        if (!nodes.count(a))
            error = where + "unknown node \"" + a + "\"";
        else if (!nodes.count(b))
            error = where + "unknown node \"" + b + "\"";
        else if (a == b)
            error = where + "the street joins a node to itself";
        else if (!linked(a, b) && !linked(b, a)) {
            error = where + "nodes \"" + a + "\" and \"" + b + "\" are not neighbours";
        } else if (!pairs.insert(std::minmax(a, b)).second) {
            error = where + "a second street between \"" + a + "\" and \"" + b + "\"";
        } else if (!street.name.empty() && !streetNames.insert(street.name).second) {
            error = where + "the name is used twice";
        }
    }
    if (error.empty()) CheckLaneEnds(city, error);
}

}  // namespace

bool CityFile::IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > kMostNameLength || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f;
    });
}

const std::vector<std::string>& CityFile::OtherSectionKeys() {
    static const std::vector<std::string> keys{"stops",   "lines",  "spawnZones",    "pedestrians",
                                               "scenery", "aiPool", "waypointMovers"};
    return keys;
}

bool CityFile::Load(const std::string& path, City& city, std::string& error) {
    const AtomicFile::Text file = AtomicFile::ReadText(path, kMostFileBytes);
    if (!file.result) {
        error = path + ": cannot be read: " + file.result.reason;
        return false;
    }
    return Parse(file.text, path, city, error);
}

bool CityFile::Parse(const std::string& text, const std::string& fileName, City& city,
                     std::string& error) {
    json document;
    if (!JsonText::Parse(text, document, error)) {
        error = fileName + ": " + error;
        return false;
    }
    std::string problem;
    City read;
    JsonFields top(document, "city", problem);
    int version = kFormatVersion;
    top.Int("version", version, kFormatVersion, kFormatVersion);
    top.RequiredString("name", read.name);
    if (const json* settings = top.Object("roadManager"))
        ReadSettings(*settings, read.roadManager, problem);
    if (top.Ok() && !IsPlainName(read.name)) {
        top.Fail("name", "must be a plain name (at most " + std::to_string(kMostNameLength) +
                             " characters, no '/', '\\', \"..\" or control characters)");
    }
    ReadList(top, "nodes", read.nodes, ReadNode, kMostNodes, problem);
    ReadList(top, "streets", read.streets, ReadStreet, kMostStreets, problem);
    ReadList(top, "lights", read.lights, ReadLight, kMostLights, problem);
    for (const std::string& key : OtherSectionKeys()) {
        const json* list = top.Array(key.c_str());
        if (!list) continue;
        if (list->size() > static_cast<std::size_t>(kMostSectionItems)) {
            top.Fail(key, "a city holds at most " + std::to_string(kMostSectionItems) +
                              " of these, not " + std::to_string(list->size()));
            continue;
        }
        read.otherSections.emplace_back(key, list->dump());
    }
    top.Finish();
    if (problem.empty()) CheckNames(read, problem);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    city = std::move(read);
    return true;
}

// --- writing -------------------------------------------------------------------------

namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson Vec(const glm::vec3& v) {
    return OrderedJson::array({ShortFloat(v.x), ShortFloat(v.y), ShortFloat(v.z)});
}

/// Writes `value` under `key` unless it equals the default.
template <class T>
void Put(OrderedJson& object, const char* key, const T& value, const T& fallback) {
    if (value == fallback) return;
    if constexpr (std::is_same_v<T, float>) {
        object[key] = ShortFloat(value);
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        object[key] = Vec(value);
    } else {
        object[key] = value;
    }
}

OrderedJson SettingsJson(const CityFile::RoadSettings& s) {
    const CityFile::RoadSettings d;
    OrderedJson o = OrderedJson::object();
    Put(o, "isRouteMap", s.isRouteMap, d.isRouteMap);
    Put(o, "updateTime", s.updateTime, d.updateTime);
    Put(o, "spawnTime", s.spawnTime, d.spawnTime);
    Put(o, "location", s.location, d.location);
    Put(o, "linesNumber", s.linesNumber, d.linesNumber);
    Put(o, "lineSpacing", s.lineSpacing, d.lineSpacing);
    Put(o, "crossRoadSpacing", s.crossRoadSpacing, d.crossRoadSpacing);
    Put(o, "turnBezierStrength", s.turnBezierStrength, d.turnBezierStrength);
    Put(o, "numOfCars", s.numOfCars, d.numOfCars);
    Put(o, "carPerfabs", s.carPerfabs, d.carPerfabs);
    Put(o, "lightsActive", s.lightsActive, d.lightsActive);
    Put(o, "lightsChangeTime", s.lightsChangeTime, d.lightsChangeTime);
    Put(o, "mMaxNodeCount", s.mMaxNodeCount, d.mMaxNodeCount);
    Put(o, "crossingExpansion", s.crossingExpansion, d.crossingExpansion);
    return o;
}

OrderedJson NodeJson(const CityFile::Node& n) {
    const CityFile::Node d;
    OrderedJson o = OrderedJson::object();
    o["name"] = n.name;
    o["position"] = Vec(n.position);
    Put(o, "isAIEnabled", n.isAIEnabled, d.isAIEnabled);
    Put(o, "offset", n.offset, d.offset);
    Put(o, "crossRange", n.crossRange, d.crossRange);
    Put(o, "canTurnOverCrossroad", n.canTurnOverCrossroad, d.canTurnOverCrossroad);
    Put(o, "onlyStraight", n.onlyStraight, d.onlyStraight);
    Put(o, "streetLights", n.streetLights, d.streetLights);
    Put(o, "isStreight", n.isStreight, d.isStreight);
    Put(o, "isCrossStreight", n.isCrossStreight, d.isCrossStreight);
    Put(o, "spawnPoint", n.spawnPoint, d.spawnPoint);
    Put(o, "spawnTimer", n.spawnTimer, d.spawnTimer);
    o["connectedNodes"] = n.connectedNodes;
    return o;
}

OrderedJson StreetJson(const CityFile::Street& s) {
    const CityFile::Street d;
    OrderedJson o = OrderedJson::object();
    Put(o, "name", s.name, d.name);
    o["nodes"] = OrderedJson::array({s.nodes[0], s.nodes[1]});
    Put(o, "isOneWay", s.isOneWay, d.isOneWay);
    Put(o, "isOneWayRevers", s.isOneWayRevers, d.isOneWayRevers);
    Put(o, "oneWayOffsetStart", s.oneWayOffsetStart, d.oneWayOffsetStart);
    Put(o, "oneWayOffsetEnd", s.oneWayOffsetEnd, d.oneWayOffsetEnd);
    Put(o, "linesNumber", s.linesNumber, d.linesNumber);
    Put(o, "streetOffset", s.streetOffset, d.streetOffset);
    Put(o, "ctrlPoint1Offset", s.ctrlPoint1Offset, d.ctrlPoint1Offset);
    Put(o, "changeNodeExits", s.changeNodeExits, d.changeNodeExits);
    return o;
}

OrderedJson LightJson(const CityFile::LightHead& l) {
    const CityFile::LightHead d;
    OrderedJson o = OrderedJson::object();
    o["name"] = l.name;
    o["position"] = Vec(l.position);
    Put(o, "yaw", l.yaw, d.yaw);
    o["connectionPosition"] = Vec(l.connectionPosition);
    if (l.hasBusTrigger) {
        OrderedJson t = OrderedJson::object();
        t["position"] = Vec(l.busTrigger.position);
        Put(t, "yaw", l.busTrigger.yaw, d.busTrigger.yaw);
        Put(t, "size", l.busTrigger.size, d.busTrigger.size);
        o["busTrigger"] = t;
    }
    Put(o, "lamps", l.lamps, d.lamps);
    Put(o, "minDist", l.minDist, d.minDist);
    Put(o, "maxDist", l.maxDist, d.maxDist);
    Put(o, "minBrightness", l.minBrightness, d.minBrightness);
    Put(o, "maxBrightness", l.maxBrightness, d.maxBrightness);
    Put(o, "searchNearestPoints", l.searchNearestPoints, d.searchNearestPoints);
    Put(o, "mUpdateTime", l.mUpdateTime, d.mUpdateTime);
    return o;
}

}  // namespace

std::string CityFile::ToJson(const City& city) {
    OrderedJson document = OrderedJson::object();
    document["version"] = 1;
    document["name"] = city.name;
    document["roadManager"] = SettingsJson(city.roadManager);
    document["nodes"] = OrderedJson::array();
    for (const Node& node : city.nodes)
        document["nodes"].push_back(NodeJson(node));
    document["streets"] = OrderedJson::array();
    for (const Street& street : city.streets)
        document["streets"].push_back(StreetJson(street));
    document["lights"] = OrderedJson::array();
    for (const LightHead& light : city.lights)
        document["lights"].push_back(LightJson(light));
    for (const auto& [key, text] : city.otherSections)
        document[key] = nlohmann::ordered_json::parse(text);
    return document.dump(2) + "\n";
}
