/*
 * Converts a baked road network to and from its JSON section. Writing walks the network's lists in
 * order and turns the flat route and sample arrays into lists nested in their points and curves.
 * Reading does the reverse: it fills a local network, appends the nested items to the flat arrays
 * and records where each owner's run begins and how long it is. The read steps share one error
 * string, and a non-empty string ends their loops. Curves have to be read before points, and
 * references are checked once the lists are complete.
 */
#include "roads/BakedRoads.h"

#include <array>
#include <set>

#include <nlohmann/json.hpp>

#include "roads/BakedJsonWriter.h"
#include "roads/JsonFields.h"
#include "roads/detail/IndexedBakeLookups.h"

namespace {

using RoadDetail::BakedFields;
using Network = OrvRoadManager::BakedNetwork;
using NodeType = OrvNode::NodeType;
using RoadLightColor = OrvNode::RoadLightColor;
using NavigationType = OrvRoadManager::NavigationType;

// The position of a name is the numeric value of its enum constant, here and in the two tables
// below, so the order must follow the enums. The spellings, STREIGHT included, are what the files
// hold: ReadEnum compares them exactly, and a changed spelling would make it reject files written
// before.
constexpr std::array<const char*, 2> kNodeTypes{"IN", "OUT"};
constexpr std::array<const char*, 3> kLightColors{"RED", "YELLOW", "GREEN"};
constexpr std::array<const char*, 5> kNavigationTypes{"NONE", "STREIGHT", "LEFT", "RIGHT",
                                                      "LINECHANGE"};

template <class Enum, std::size_t N>
const char* NameOf(Enum value, const std::array<const char*, N>& names) {
    // The index is not range-checked, so the value must be below N. For example, value 2 gives
    // "GREEN" from kLightColors and "LEFT" from kNavigationTypes.
    return names[static_cast<std::size_t>(value)];
}

// Finds the text in the table and turns its index back into the enum, the inverse of NameOf. With
// kNavigationTypes, "RIGHT" matches at index 3 and gives the constant whose value is 3. Text that
// matches no name is reported as a failure and leaves the output as it was.
template <class Enum, std::size_t N>
void ReadEnum(BakedFields& f, const char* key, Enum& out, const std::array<const char*, N>& names) {
    std::string text;
    f.String(key, text);
    if (!f.Ok()) return;
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i]) {
            out = static_cast<Enum>(i);
            return;
        }
    }
    f.Fail(key, "unknown value \"" + text + "\"");
}

// Builds the path used in error messages. With the prefix "roads", node 3 becomes
// "roads.nodes[3]", and passing that path back in for its first exit gives
// "roads.nodes[3].exits[0]".
std::string Element(const std::string& where, const char* list, std::size_t index) {
    return where + "." + list + "[" + std::to_string(index) + "]";
}

// --- writing --------------------------------------------------------------------

void WriteNodes(const Network& network, BakedJsonWriter& w) {
    w.Key("nodes");
    w.BeginArray(true);
    for (const OrvRoadManager::BakedNode& node : network.nodes) {
        w.BeginObject();
        w.Key("name");
        w.String(node.name);
        w.Key("position");
        w.Vec3(node.position);
        w.Key("exits");
        w.BeginArray(true);
        for (const OrvRoadManager::BakedExit& exit : node.exits) {
            w.BeginObject();
            w.Key("position");
            w.Vec3(exit.position);
            w.Key("direction");
            w.Vec3(exit.direction);
            w.Key("type");
            w.String(NameOf(exit.nodeType, kNodeTypes));
            w.Key("offset");
            w.Float(exit.offset);
            w.Key("lightIndex");
            w.Int(exit.lightIndex);
            w.Key("ai");
            w.Bool(exit.isAIEnabled);
            w.Key("crossing");
            w.Bool(exit.isCrossing);
            w.Key("toward");
            w.String(exit.toward);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

void WritePoints(const Network& network, BakedJsonWriter& w) {
    w.Key("points");
    w.BeginArray(true);
    for (const OrvRoadManager::NavigationPoint& point : network.points) {
        w.BeginObject();
        w.Key("position");
        w.Vec3(point.position);
        w.Key("direction");
        w.Vec3(point.direction);
        w.Key("type");
        w.String(NameOf(point.navigationType, kNodeTypes));
        w.Key("ai");
        w.Bool(point.isAIEnabled);
        w.Key("crossing");
        w.Bool(point.isCrossing);
        w.Key("lights");
        w.Bool(point.hasLights);
        w.Key("lightColor");
        w.String(NameOf(point.lightColor, kLightColors));
        // The key is left out when there is no other line, and ReadPoints sets the flag from the
        // key's presence. Writing it regardless would turn the flag on after a reload.
        if (point.hasOtherLine) {
            w.Key("otherLine");
            w.Vec3(point.otherLine);
        }
        w.Key("routes");
        w.BeginArray();
        // A point owns a run of the shared route array. With firstRoute 4 and routeCount 3 the
        // loop writes routes 4, 5 and 6; a count of 0 writes an empty list. The run's position is
        // not stored, since ReadPoints works it out again.
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            const OrvRoadManager::NavigationRoute& route =
                network.routes[static_cast<std::size_t>(r)];
            w.BeginObject();
            w.Key("to");
            w.Vec3(route.to);
            w.Key("ai");
            w.Bool(route.isAIEnabled);
            w.Key("type");
            w.String(NameOf(route.navigationType, kNavigationTypes));
            w.Key("curve");
            // This is an index into the curve list, so it stays right only while WriteCurves keeps
            // that list's order.
            w.Int(route.bezier);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

void WriteCurves(const Network& network, BakedJsonWriter& w) {
    w.Key("curves");
    w.BeginArray(true);
    for (const OrvRoadManager::RouteCurve& curve : network.curves) {
        w.BeginObject();
        w.Key("start");
        w.Vec3(curve.startPoint);
        w.Key("end");
        w.Vec3(curve.endPoint);
        w.Key("ctrl1");
        w.Vec3(curve.ctrlPoint1);
        w.Key("ctrl2");
        w.Vec3(curve.ctrlPoint2);
        w.Key("samples");
        w.BeginArray();
        // Samples are stored like routes: firstSample 10 with sampleCount 5 covers entries 10 to
        // 14 of the shared array.
        for (int s = curve.firstSample; s < curve.firstSample + curve.sampleCount; ++s) {
            w.Vec3(network.samples[static_cast<std::size_t>(s)]);
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

void WriteCrossings(const Network& network, BakedJsonWriter& w) {
    w.Key("crossings");
    w.BeginArray(true);
    for (const OrvRoadManager::BakedCrossing& crossing : network.crossings) {
        w.BeginObject();
        w.Key("node");
        w.String(crossing.node);
        w.Key("min");
        w.Vec2(crossing.min);
        w.Key("max");
        w.Vec2(crossing.max);
        w.EndObject();
    }
    w.EndArray();
}

// --- reading --------------------------------------------------------------------

const BakedJson* List(BakedFields& f, const char* key) {
    f.Require({key});
    return f.Array(key);
}

void ReadExit(const BakedJson& item, const std::string& where, OrvRoadManager::BakedExit& exit,
              std::string& error) {
    BakedFields f(item, where, error);
    f.Require(
        {"position", "direction", "type", "offset", "lightIndex", "ai", "crossing", "toward"});
    f.Vec3("position", exit.position);
    f.Vec3("direction", exit.direction);
    ReadEnum(f, "type", exit.nodeType, kNodeTypes);
    f.Float("offset", exit.offset);
    f.Int("lightIndex", exit.lightIndex, -1, 1);
    f.Bool("ai", exit.isAIEnabled);
    f.Bool("crossing", exit.isCrossing);
    f.String("toward", exit.toward);
    f.Finish();
}

void ReadNodes(BakedFields& top, const std::string& where, Network& network, std::string& error) {
    const BakedJson* nodes = List(top, "nodes");
    for (std::size_t i = 0; nodes && i < nodes->size() && error.empty(); ++i) {
        const std::string at = Element(where, "nodes", i);
        BakedFields f((*nodes)[i], at, error);
        f.Require({"name", "position", "exits"});
        OrvRoadManager::BakedNode node;
        f.String("name", node.name);
        f.Vec3("position", node.position);
        const BakedJson* exits = f.Array("exits");
        f.Finish();
        for (std::size_t k = 0; exits && k < exits->size() && error.empty(); ++k) {
            // The exit is created in the list first and filled in place. If reading it fails it
            // stays half-filled, and Read then drops the whole local network.
            node.exits.emplace_back();
            ReadExit((*exits)[k], Element(at, "exits", k), node.exits.back(), error);
        }
        network.nodes.push_back(std::move(node));
    }
}

void ReadRoute(const BakedJson& item, const std::string& where, std::size_t curveCount,
               OrvRoadManager::NavigationRoute& route, std::string& error) {
    BakedFields f(item, where, error);
    f.Require({"to", "ai", "type", "curve"});
    f.Vec3("to", route.to);
    f.Bool("ai", route.isAIEnabled);
    ReadEnum(f, "type", route.navigationType, kNavigationTypes);
    // The curve count bounds the index: with 12 curves the range is 0 to 11. With no curves it is
    // 0 to -1, which no number fits, so a route cannot be read without a curve.
    f.Int("curve", route.bezier, 0, static_cast<int>(curveCount) - 1);
    f.Finish();
}

void ReadPoints(BakedFields& top, const std::string& where, std::size_t curveCount,
                Network& network, std::string& error) {
    const BakedJson* points = List(top, "points");
    for (std::size_t i = 0; points && i < points->size() && error.empty(); ++i) {
        const std::string at = Element(where, "points", i);
        BakedFields f((*points)[i], at, error);
        f.Require(
            {"position", "direction", "type", "ai", "crossing", "lights", "lightColor", "routes"});
        OrvRoadManager::NavigationPoint point;
        f.Vec3("position", point.position);
        f.Vec3("direction", point.direction);
        ReadEnum(f, "type", point.navigationType, kNodeTypes);
        f.Bool("ai", point.isAIEnabled);
        f.Bool("crossing", point.isCrossing);
        f.Bool("lights", point.hasLights);
        ReadEnum(f, "lightColor", point.lightColor, kLightColors);
        // No separate flag is stored, so the presence of the key decides. This is also why the key
        // is absent from the required names above.
        point.hasOtherLine = (*points)[i].is_object() && (*points)[i].contains("otherLine");
        f.Vec3("otherLine", point.otherLine);
        const BakedJson* routes = f.Array("routes");
        f.Finish();
        // The start is taken before any of this point's routes is appended, and the count below is
        // the growth since then. If 10 routes are already stored and 3 are read, firstRoute is 10
        // and routeCount is 13 - 10 = 3. Appending another point's routes in between would break
        // the run.
        point.firstRoute = static_cast<int>(network.routes.size());
        for (std::size_t r = 0; routes && r < routes->size() && error.empty(); ++r) {
            network.routes.emplace_back();
            // The reference to the last route stays valid because ReadRoute does not add to the
            // array; growth could move the elements.
            ReadRoute((*routes)[r], Element(at, "routes", r), curveCount, network.routes.back(),
                      error);
        }
        point.routeCount = static_cast<int>(network.routes.size()) - point.firstRoute;
        network.points.push_back(point);
    }
}

void ReadCurves(BakedFields& top, const std::string& where, Network& network, std::string& error) {
    const BakedJson* curves = List(top, "curves");
    for (std::size_t i = 0; curves && i < curves->size() && error.empty(); ++i) {
        const std::string at = Element(where, "curves", i);
        BakedFields f((*curves)[i], at, error);
        f.Require({"start", "end", "ctrl1", "ctrl2", "samples"});
        OrvRoadManager::RouteCurve curve;
        f.Vec3("start", curve.startPoint);
        f.Vec3("end", curve.endPoint);
        f.Vec3("ctrl1", curve.ctrlPoint1);
        f.Vec3("ctrl2", curve.ctrlPoint2);
        const BakedJson* samples = f.Array("samples");
        f.Finish();
        // Same scheme as for routes: the start is the array's size before this curve's samples,
        // and the count is the growth.
        curve.firstSample = static_cast<int>(network.samples.size());
        for (std::size_t k = 0; samples && k < samples->size() && error.empty(); ++k) {
            // Each sample is read as a one-field object so the checks are shared.
            BakedJson holder = BakedJson::object();
            holder["sample"] = (*samples)[k];
            // The holder has just been built with exactly this one key, so no check for missing or
            // extra keys is needed here.
            BakedFields sample(holder, Element(at, "samples", k), error);
            glm::vec3 value{0.0f};
            sample.Vec3("sample", value);
            network.samples.push_back(value);
        }
        curve.sampleCount = static_cast<int>(network.samples.size()) - curve.firstSample;
        network.curves.push_back(curve);
    }
}

void ReadCrossings(BakedFields& top, const std::string& where, Network& network,
                   std::string& error) {
    const BakedJson* crossings = List(top, "crossings");
    for (std::size_t i = 0; crossings && i < crossings->size() && error.empty(); ++i) {
        BakedFields f((*crossings)[i], Element(where, "crossings", i), error);
        f.Require({"node", "min", "max"});
        OrvRoadManager::BakedCrossing crossing;
        f.String("node", crossing.node);
        f.Vec2("min", crossing.min);
        f.Vec2("max", crossing.max);
        f.Finish();
        network.crossings.push_back(crossing);
    }
}

/// Every route must end at a point and every name must be a baked node.
void CheckReferences(const Network& network, const std::string& where, std::string& error) {
    // All points are registered before the first route is checked, because a route can end at a
    // point later in the list.
    RoadDetail::IndexedBakeLookups positions;
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        positions.AddPoint(static_cast<int>(i), network.points[i].position);
    }
    for (std::size_t i = 0; i < network.points.size() && error.empty(); ++i) {
        const OrvRoadManager::NavigationPoint& point = network.points[i];
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            if (positions.FindPoint(network.routes[static_cast<std::size_t>(r)].to) < 0) {
                // The reported index counts within the point, as in the file: firstRoute 10 and r
                // 12 give ".routes[2]".
                error = Element(where, "points", i) + ".routes[" +
                        std::to_string(r - point.firstRoute) +
                        "]: \"to\": no point at that position";
                // The inner loop does not test the error, so it has to be left here; otherwise a
                // later bad route would replace the message.
                break;
            }
        }
    }
    // Two nodes with the same name become one entry, which is enough for the membership test on
    // the crossings' nodes.
    std::set<std::string> names;
    for (const OrvRoadManager::BakedNode& node : network.nodes)
        names.insert(node.name);
    for (std::size_t i = 0; i < network.crossings.size() && error.empty(); ++i) {
        if (!names.count(network.crossings[i].node)) {
            error = Element(where, "crossings", i) + ": unknown node \"" +
                    network.crossings[i].node + "\"";
        }
    }
}

}  // namespace

void BakedRoads::Write(const Network& network, BakedJsonWriter& writer) {
    writer.BeginObject(true);
    WriteNodes(network, writer);
    WritePoints(network, writer);
    WriteCurves(network, writer);
    WriteCrossings(network, writer);
    writer.EndObject();
}

bool BakedRoads::Read(const BakedJson& section, const std::string& where, Network& network,
                      std::string& error) {
    std::string problem;
    // The lists go into a local network that is moved to the caller after the last check, so the
    // failure return below cannot leave a partly filled result.
    Network read;
    BakedFields top(section, where, problem);
    ReadNodes(top, where, read, problem);
    // Curves come before points although Write puts them after, because each route's curve index
    // is checked against the number of curves read.
    ReadCurves(top, where, read, problem);
    ReadPoints(top, where, read.curves.size(), read, problem);
    ReadCrossings(top, where, read, problem);
    top.Finish();
    if (problem.empty()) CheckReferences(read, where, problem);
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    network = std::move(read);
    return true;
}
