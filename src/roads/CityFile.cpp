/*
 * Turns city files into `City` values and back, and refuses those that break the format's rules.
 * One table per record type drives both directions, so a field's key, range and default handling
 * are stated once. `Parse` fills a local `City` through the tables, then `CheckNames` checks
 * references between records, and `CheckLaneEnds` bounds the total lanes. The caller's city is
 * replaced only after all of that has passed. `ToJson` walks the same tables and puts the
 * remaining lists back from their stored text.
 */
#include "roads/CityFile.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonTable.h"
#include "platform/serialization/JsonText.h"
#include "platform/serialization/JsonValueOut.h"
#include "platform/storage/AtomicFile.h"
#include "roads/CityNumbers.h"

namespace {

using nlohmann::json;
using Fields = JsonFields;
using Settings = CityFile::RoadSettings;
using Node = CityFile::Node;
using Street = CityFile::Street;
using Light = CityFile::LightHead;
using Trigger = CityFile::BusTrigger;
constexpr JsonNeed kOptional = JsonNeed::Optional;
constexpr JsonNeed kRequired = JsonNeed::Required;
constexpr JsonNeed kNonEmpty = JsonNeed::NonEmpty;
constexpr JsonWrite kUnlessDefault = JsonWrite::UnlessDefault;

constexpr int kFormatVersion = 1;
constexpr int kMaxLanes = 16;
constexpr int kMaxLamps = 8;
constexpr int kMaxCount = 1000000;

// Names an element by its zero-based index; without a name the quoted part is dropped, as in
// "streets[0]".
std::string Element(const char* list, std::size_t index, const std::string& name = {}) {
    std::string where = std::string(list) + "[" + std::to_string(index) + "]";
    return name.empty() ? where : where + " \"" + name + "\"";
}

/// The element's own name, for its place in messages ("nodes[2] "N3"").
std::string NameOf(const json& object) {
    // This runs before the item has been checked, so it tests each type itself; a bad item gives
    // an empty name and the table reports the actual problem.
    return object.is_object() && object.contains("name") && object["name"].is_string()
               ? object["name"].get<std::string>()
               : std::string();
}

// --- each record's fields, in the order they are written; a hand-written
// file keeps only what differs from the defaults ----------------------------------------

const JsonTable<Settings>& SettingsTable() {
    // Built once, on first use, and shared by reading and writing. A field left out because it
    // equals its default has to be optional on reading, or a file written by `ToJson` would not
    // load again.
    static const JsonTable<Settings> table =
        JsonTable<Settings>()
            .Bool("isRouteMap", &Settings::isRouteMap, kOptional, kUnlessDefault)
            .Float("updateTime", &Settings::updateTime, kOptional, kUnlessDefault)
            .Float("spawnTime", &Settings::spawnTime, kOptional, kUnlessDefault)
            .String("location", &Settings::location, kOptional, kUnlessDefault)
            .Int("linesNumber", &Settings::linesNumber, 0, kMaxLanes, kOptional, kUnlessDefault)
            .FloatAtLeast("lineSpacing", &Settings::lineSpacing, 0.0f, false, kUnlessDefault)
            .Float("crossRoadSpacing", &Settings::crossRoadSpacing, kOptional, kUnlessDefault)
            .FloatAtLeast("turnBezierStrength", &Settings::turnBezierStrength, 0.0f, true,
                          kUnlessDefault)
            .Int("numOfCars", &Settings::numOfCars, 0, kMaxCount, kOptional, kUnlessDefault)
            .StringList("carPerfabs", &Settings::carPerfabs, kOptional, kUnlessDefault)
            .Bool("lightsActive", &Settings::lightsActive, kOptional, kUnlessDefault)
            .FloatAtLeast("lightsChangeTime", &Settings::lightsChangeTime, 0.0f, true,
                          kUnlessDefault)
            .Int("mMaxNodeCount", &Settings::mMaxNodeCount, 1, kMaxCount, kOptional, kUnlessDefault)
            .FloatAtLeast("crossingExpansion", &Settings::crossingExpansion, 0.0f, false,
                          kUnlessDefault);
    return table;
}

/// A node's "connectedNodes": its neighbours, at most `kMostNeighbours`.
void ReadNeighbours(Fields& f, Node& node) {
    f.StringList("connectedNodes", node.connectedNodes);
    // Runs after the list has been read into the node; an oversized list stays there, but the
    // failure makes `Parse` discard the whole city.
    if (node.connectedNodes.size() > static_cast<std::size_t>(CityFile::kMostNeighbours)) {
        f.Fail("connectedNodes",
               "a node has at most " + std::to_string(CityFile::kMostNeighbours) + " neighbours");
    }
}

const JsonTable<Node>& NodeTable() {
    static const JsonTable<Node> table =
        JsonTable<Node>()
            .String("name", &Node::name, kNonEmpty)
            .Vec3("position", &Node::position, kRequired)
            .Bool("isAIEnabled", &Node::isAIEnabled, kOptional, kUnlessDefault)
            .Float("offset", &Node::offset, kOptional, kUnlessDefault)
            .FloatAtLeast("crossRange", &Node::crossRange, 0.0f, false, kUnlessDefault)
            .Bool("canTurnOverCrossroad", &Node::canTurnOverCrossroad, kOptional, kUnlessDefault)
            .Bool("onlyStraight", &Node::onlyStraight, kOptional, kUnlessDefault)
            .Bool("streetLights", &Node::streetLights, kOptional, kUnlessDefault)
            .Bool("isStreight", &Node::isStreight, kOptional, kUnlessDefault)
            .Bool("isCrossStreight", &Node::isCrossStreight, kOptional, kUnlessDefault)
            .Bool("spawnPoint", &Node::spawnPoint, kOptional, kUnlessDefault)
            .Float("spawnTimer", &Node::spawnTimer, kOptional, kUnlessDefault)
            .Custom("connectedNodes", ReadNeighbours, [](JsonOut& out, const Node& node) {
                // Written without a default check, so a node with no neighbours still gets its
                // key.
                out.Key("connectedNodes");
                out.StringList(node.connectedNodes);
            });
    return table;
}

/// A street's "nodes": exactly the two it joins.
void ReadStreetEnds(Fields& f, Street& street) {
    // Read into a temporary list first, because the record holds a fixed array of two and the file
    // may name any number.
    std::vector<std::string> ends;
    f.StringList("nodes", ends);
    // The count is judged only if the list itself was read, so a malformed list keeps its own
    // message.
    if (f.Ok() && ends.size() != 2) f.Fail("nodes", "must name exactly two nodes");
    // Guards the indexing below: past this point `ends` holds exactly two names.
    if (!f.Ok()) return;
    street.nodes[0] = ends[0];
    street.nodes[1] = ends[1];
}

const JsonTable<Street>& StreetTable() {
    static const JsonTable<Street> table =
        JsonTable<Street>()
            .String("name", &Street::name, kOptional, kUnlessDefault)
            .Custom("nodes", ReadStreetEnds,
                    [](JsonOut& out, const Street& street) {
                        out.Key("nodes");
                        // The authored order is kept, even though the checks for neighbours and
                        // duplicate streets treat the pair as unordered.
                        out.StringList({street.nodes[0], street.nodes[1]});
                    })
            .Bool("isOneWay", &Street::isOneWay, kOptional, kUnlessDefault)
            .Bool("isOneWayRevers", &Street::isOneWayRevers, kOptional, kUnlessDefault)
            .Float("oneWayOffsetStart", &Street::oneWayOffsetStart, kOptional, kUnlessDefault)
            .Float("oneWayOffsetEnd", &Street::oneWayOffsetEnd, kOptional, kUnlessDefault)
            .Int("linesNumber", &Street::linesNumber, 1, kMaxLanes, kOptional, kUnlessDefault)
            .Vec3("streetOffset", &Street::streetOffset, kOptional, kUnlessDefault)
            .Vec3("ctrlPoint1Offset", &Street::ctrlPoint1Offset, kOptional, kUnlessDefault)
            .Bool("changeNodeExits", &Street::changeNodeExits, kOptional, kUnlessDefault);
    return table;
}

const JsonTable<Trigger>& TriggerTable() {
    static const JsonTable<Trigger> table =
        JsonTable<Trigger>()
            .Vec3("position", &Trigger::position, kRequired)
            .Float("yaw", &Trigger::yaw, kOptional, kUnlessDefault)
            .Vec3("size", &Trigger::size, kOptional, kUnlessDefault);
    return table;
}

/// A light head's optional "busTrigger", the stop line's sensor.
void ReadBusTrigger(Fields& f, Light& light) {
    // The trigger is optional: without the key the light keeps `hasBusTrigger` false and the
    // default box.
    const json* trigger = f.Object("busTrigger");
    if (!trigger) return;
    light.hasBusTrigger = true;
    // The trigger's messages carry the light's place as well, as in "lights[0] "L1": busTrigger".
    Fields t = f.Nested(*trigger, f.Where() + ": busTrigger");
    TriggerTable().Read(t, light.busTrigger);
    t.Finish();
}

void WriteBusTrigger(JsonOut& out, const Light& light) {
    // The flag has no key of its own; the presence of "busTrigger" carries it, so a light without
    // one must write nothing here.
    if (!light.hasBusTrigger) return;
    out.Key("busTrigger");
    out.BeginObject();
    TriggerTable().Write(out, light.busTrigger);
    out.EndObject();
}

const JsonTable<Light>& LightTable() {
    static const JsonTable<Light> table =
        JsonTable<Light>()
            .String("name", &Light::name, kNonEmpty)
            .Vec3("position", &Light::position, kRequired)
            .Float("yaw", &Light::yaw, kOptional, kUnlessDefault)
            .Vec3("connectionPosition", &Light::connectionPosition, kRequired)
            .Custom("busTrigger", ReadBusTrigger, WriteBusTrigger)
            .Int("lamps", &Light::lamps, 1, kMaxLamps, kOptional, kUnlessDefault)
            .Float("minDist", &Light::minDist, kOptional, kUnlessDefault)
            .Float("maxDist", &Light::maxDist, kOptional, kUnlessDefault)
            .Float("minBrightness", &Light::minBrightness, kOptional, kUnlessDefault)
            .Float("maxBrightness", &Light::maxBrightness, kOptional, kUnlessDefault)
            .Int("searchNearestPoints", &Light::searchNearestPoints, 0, kMaxCount, kOptional,
                 kUnlessDefault)
            .FloatAtLeast("mUpdateTime", &Light::mUpdateTime, 0.0f, true, kUnlessDefault);
    return table;
}

/// The records of the list at `key`, each named for messages by `where`.
template <class Item, class Where>
void ReadList(Fields& top, const char* key, const JsonTable<Item>& table, std::vector<Item>& out,
              int most, Where where) {
    const json* list = top.Array(key);
    // The size is tested before any item is read, so an oversized list costs no record parsing.
    if (list && list->size() > static_cast<std::size_t>(most)) {
        return top.Fail(key, "a city holds at most " + std::to_string(most) + " of these, not " +
                                 std::to_string(list->size()));
    }
    // An absent list is null and skips the loop. The first failing item ends it, since `top.Ok()`
    // is tested before each round.
    for (std::size_t i = 0; list && i < list->size() && top.Ok(); ++i) {
        Fields f = top.Nested((*list)[i], where((*list)[i], i));
        // Starts from the struct's own defaults, which is what a field missing from the file ends
        // up with.
        Item item;
        table.Read(f, item);
        f.Finish();
        out.push_back(std::move(item));
    }
}

/// What the bake makes grows with the lanes at every junction: each street's
/// lanes counted at each of its ends (a street not authored has the road
/// manager's lanes).
void CheckLaneEnds(const CityFile::City& city, std::string& error) {
    // Keyed by the two names in sorted order, so a street authored as B, A is found from A's
    // neighbour B and from B's neighbour A alike.
    std::map<std::pair<std::string, std::string>, int> lanes;
    for (const CityFile::Street& street : city.streets)
        lanes[std::minmax(street.nodes[0], street.nodes[1])] = street.linesNumber;
    long long ends = 0;
    for (const CityFile::Node& node : city.nodes) {
        for (const std::string& other : node.connectedNodes) {
            const auto found = lanes.find(std::minmax(node.name, other));
            const int count = found != lanes.end() ? found->second : city.roadManager.linesNumber;
            // The road manager may have 0 lanes, which counts as 1 here. A three-lane street
            // listed by both its nodes adds 3 at each, 6 in all.
            ends += std::max(count, 1);
        }
    }
    if (ends > CityFile::kMostLaneEnds) {
        error = "the streets have " + std::to_string(ends) +
                " lane ends (each street's lanes at each of its junctions); a city has at most " +
                std::to_string(CityFile::kMostLaneEnds);
    }
}

// Checks what a single record cannot show: duplicates and references between lists. It stops at
// the first problem. The order matters, since the street checks rely on the node names and
// neighbour lists having passed.
void CheckNames(const CityFile::City& city, std::string& error) {
    // Maps each name to its index in `city.nodes`, for finding unknown names and for `linked`
    // below.
    std::map<std::string, std::size_t> nodes;
    for (std::size_t i = 0; i < city.nodes.size() && error.empty(); ++i) {
        if (!nodes.emplace(city.nodes[i].name, i).second) {
            error = Element("nodes", i, city.nodes[i].name) + ": the name is used twice";
        }
    }
    // A second loop, so that a node may name a neighbour listed after it.
    for (std::size_t i = 0; i < city.nodes.size() && error.empty(); ++i) {
        const CityFile::Node& node = city.nodes[i];
        // Made anew for each node: two nodes may share a neighbour, but one node may not list it
        // twice.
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
    // The street checks need unique, known node names, so they are skipped once something has
    // failed.
    if (!error.empty()) return;
    auto linked = [&](const std::string& a, const std::string& b) {
        // `nodes[a]` would insert an unknown name with index 0, so call this only with names
        // already found in the map; the chain below tests both first.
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
    // The lane count comes last, on a city whose names and links have already passed.
    if (error.empty()) CheckLaneEnds(city, error);
}

}  // namespace

bool CityFile::IsPlainName(const std::string& name) {
    // The length is counted in bytes, so a name in multi-byte UTF-8 reaches the limit with fewer
    // visible characters.
    if (name.empty() || name.size() > kMostNameLength || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where `char` is signed, bytes from 0x80 up are negative and would pass for control
        // characters; the cast keeps non-ASCII UTF-8 names valid.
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
    // The size limit goes to the reader itself, so it applies before any JSON parsing.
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
    // Everything is read into this local city, which is what leaves the caller's `city` unchanged
    // on failure.
    City read;
    Fields top(document, "city", problem);
    // Set before the first number is read from `top`.
    CityNumbers::Limit(top);
    int version = kFormatVersion;
    // Lowest and highest allowed are the same value, so a file with version 2 is refused.
    top.Int("version", version, kFormatVersion, kFormatVersion);
    top.String("name", read.name, kNonEmpty);
    if (const json* settings = top.Object("roadManager")) {
        Fields f = top.Nested(*settings, "roadManager");
        SettingsTable().Read(f, read.roadManager);
        f.Finish();
    }
    // Tested only while nothing has failed, so an earlier problem is not followed by a complaint
    // about the name.
    if (top.Ok() && !IsPlainName(read.name)) {
        top.Fail("name", "must be a plain name (at most " + std::to_string(kMostNameLength) +
                             " characters, no '/', '\\', \"..\" or control characters)");
    }
    ReadList(top, "nodes", NodeTable(), read.nodes, kMostNodes,
             [](const json& item, std::size_t i) { return Element("nodes", i, NameOf(item)); });
    ReadList(top, "streets", StreetTable(), read.streets, kMostStreets,
             [](const json&, std::size_t i) { return Element("streets", i); });
    ReadList(top, "lights", LightTable(), read.lights, kMostLights,
             [](const json& item, std::size_t i) { return Element("lights", i, NameOf(item)); });
    for (const std::string& key : OtherSectionKeys()) {
        const json* list = top.Array(key.c_str());
        if (!list) continue;
        if (list->size() > static_cast<std::size_t>(kMostSectionItems)) {
            top.Fail(key, "a city holds at most " + std::to_string(kMostSectionItems) +
                              " of these, not " + std::to_string(list->size()));
            continue;
        }
        // Kept as text and not looked into beyond being a list of bounded length. A key absent
        // from the file gets no entry, so `ToJson` does not write it either.
        read.otherSections.emplace_back(key, list->dump());
    }
    // Must come after every known key has been asked for, the other sections included, because
    // unknown keys are an error.
    top.Finish();
    // Runs only on a cleanly read city; half-read lists would give misleading messages about
    // unknown names.
    if (problem.empty()) CheckNames(read, problem);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    city = std::move(read);
    return true;
}

// --- writing -------------------------------------------------------------------------

std::string CityFile::ToJson(const City& city) {
    JsonValueOut out;
    out.BeginObject();
    out.Key("version");
    out.Int(kFormatVersion);
    out.Key("name");
    out.String(city.name);
    out.Key("roadManager");
    out.BeginObject();
    SettingsTable().Write(out, city.roadManager);
    out.EndObject();
    out.Key("nodes");
    NodeTable().WriteList(out, city.nodes);
    out.Key("streets");
    StreetTable().WriteList(out, city.streets);
    out.Key("lights");
    LightTable().WriteList(out, city.lights);
    for (const auto& [key, text] : city.otherSections) {
        out.Key(key);
        // The ordered type keeps object keys in the order of the stored text. `parse` throws on
        // invalid JSON, so code that fills `otherSections` itself must supply well-formed text.
        out.Value(nlohmann::ordered_json::parse(text));
    }
    out.EndObject();
    // Indented by two spaces and ended with a newline.
    return out.Result().dump(2) + "\n";
}
