/*
 * Converts a baked road network to and from its JSON section. One table per record type names the
 * fields, so reading and writing share the same keys; nested lists are handled by custom entries.
 * Routes and samples lie in flat lists of the network, and points and curves hold a first index
 * and a count into them. `Read` fills a fresh network, curves before points, then checks
 * references between records and hands the network over only when nothing failed.
 */
#include "roads/BakedRoads.h"

#include <set>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "platform/serialization/JsonTable.h"
#include "roads/BakedJsonWriter.h"
#include "roads/CityNumbers.h"
#include "roads/detail/IndexedBakeLookups.h"

namespace {

using Fields = FloatJsonFields;
using Network = OrvRoadManager::BakedNetwork;
using Exit = OrvRoadManager::BakedExit;
using Node = OrvRoadManager::BakedNode;
using Point = OrvRoadManager::NavigationPoint;
using Route = OrvRoadManager::NavigationRoute;
using Curve = OrvRoadManager::RouteCurve;
using Crossing = OrvRoadManager::BakedCrossing;
template <class Record>
using Table = JsonTable<Record, BakedJson>;
constexpr JsonNeed kRequired = JsonNeed::Required;
/// A baked record names the first field it lacks before anything else.
constexpr bool kRequiredFirst = true;

const std::vector<std::string> kNodeTypes{"IN", "OUT"};
const std::vector<std::string> kLightColors{"RED", "YELLOW", "GREEN"};
const std::vector<std::string> kNavigationTypes{"NONE", "STREIGHT", "LEFT", "RIGHT", "LINECHANGE"};

// Builds the path used in messages: "roads", "points" and 3 give "roads.points[3]".
std::string Element(const std::string& where, const char* list, std::size_t index) {
    return where + "." + list + "[" + std::to_string(index) + "]";
}

/// The records of the list at `key` of `f`, each read by `read(fields)`
/// with the entry's own reader; the list is required.
template <class Read>
void ReadList(Fields& f, const char* key, Read read) {
    f.Require({key});
    const BakedJson* list = f.Array(key);
    for (std::size_t i = 0; list && i < list->size() && f.Ok(); ++i) {
        Fields item = f.Nested((*list)[i], Element(f.Where(), key, i));
        read(item);
    }
}

/// The records of `items` as a list at `key`, one object a line when
/// `multiline`.
template <class Record, class Items>
void WriteList(JsonOut& out, const char* key, const Table<Record>& table, const Items& items,
               bool multiline) {
    out.Key(key);
    table.WriteList(out, items, multiline);
}

// --- the records' fields, in the order they are written ---------------------------------

const Table<Exit>& ExitTable() {
    // Built once, on first use, as this table depends on no particular network. The tables for
    // routes, points and curves are built per call because they hold a curve count or references
    // to networks.
    static const Table<Exit> table = Table<Exit>(kRequiredFirst)
                                         .Vec3("position", &Exit::position, kRequired)
                                         .Vec3("direction", &Exit::direction, kRequired)
                                         .Name("type", &Exit::nodeType, kNodeTypes, kRequired)
                                         .Float("offset", &Exit::offset, kRequired)
                                         .Int("lightIndex", &Exit::lightIndex, -1, 1, kRequired)
                                         .Bool("ai", &Exit::isAIEnabled, kRequired)
                                         .Bool("crossing", &Exit::isCrossing, kRequired)
                                         .String("toward", &Exit::toward, kRequired);
    return table;
}

const Table<Node>& NodeTable() {
    static const Table<Node> table =
        Table<Node>(kRequiredFirst)
            .String("name", &Node::name, kRequired)
            .Vec3("position", &Node::position, kRequired)
            .Custom(
                "exits",
                [](Fields& f, Node& node) {
                    ReadList(f, "exits", [&](Fields& item) {
                        // The record is appended first and read in place. A failed read may leave
                        // it half filled, but `BakedRoads::Read` then drops the whole network.
                        node.exits.emplace_back();
                        ExitTable().Read(item, node.exits.back());
                        item.Finish();
                    });
                },
                [](JsonOut& out, const Node& node) {
                    WriteList(out, "exits", ExitTable(), node.exits, true);
                },
                kRequired);
    return table;
}

Table<Route> RouteTable(std::size_t curveCount) {
    // A route names its curve by index, so the count fixes the upper bound: 3 curves allow 0 to 2,
    // and with no curves the range is empty.
    return Table<Route>(kRequiredFirst)
        .Vec3("to", &Route::to, kRequired)
        .Bool("ai", &Route::isAIEnabled, kRequired)
        .Name("type", &Route::navigationType, kNavigationTypes, kRequired)
        .Int("curve", &Route::bezier, 0, static_cast<int>(curveCount) - 1, kRequired);
}

/// A point's routes live in the network's route list; the point keeps its
/// range of it.
Table<Point> PointTable(Network& readInto, const Network& written) {
    // The curve count is taken now, not when a route is read, so the curves must already be in
    // `readInto` when this table is built. Both networks are captured by reference and have to
    // outlive the table.
    const Table<Route> routes = RouteTable(readInto.curves.size());
    return Table<Point>(kRequiredFirst)
        .Vec3("position", &Point::position, kRequired)
        .Vec3("direction", &Point::direction, kRequired)
        .Name("type", &Point::navigationType, kNodeTypes, kRequired)
        .Bool("ai", &Point::isAIEnabled, kRequired)
        .Bool("crossing", &Point::isCrossing, kRequired)
        .Bool("lights", &Point::hasLights, kRequired)
        .Name("lightColor", &Point::lightColor, kLightColors, kRequired)
        .Custom(
            "otherLine",
            [](Fields& f, Point& point) {
                // This optional field carries its own flag: presence in the file sets
                // `hasOtherLine`, and the writer leaves the key out when the flag is off, so
                // absence survives a round trip.
                point.hasOtherLine = f.Has("otherLine");
                f.Vec3("otherLine", point.otherLine);
            },
            [](JsonOut& out, const Point& point) {
                if (!point.hasOtherLine) return;
                out.Key("otherLine");
                out.Vec3(point.otherLine);
            })
        .Custom(
            "routes",
            [&readInto, routes](Fields& f, Point& point) {
                // The point's routes are appended to the shared list, so its range starts at the
                // present size. With 7 routes already there and 3 in this point, `firstRoute` is
                // 7, `routeCount` becomes 3 and the point owns entries 7 to 9. Indices stay right
                // when the vector reallocates, as pointers would not.
                point.firstRoute = static_cast<int>(readInto.routes.size());
                ReadList(f, "routes", [&](Fields& item) {
                    readInto.routes.emplace_back();
                    routes.Read(item, readInto.routes.back());
                    item.Finish();
                });
                point.routeCount = static_cast<int>(readInto.routes.size()) - point.firstRoute;
            },
            [&written, routes](JsonOut& out, const Point& point) {
                const std::span<const Route> own(written.routes.data() + point.firstRoute,
                                                 static_cast<std::size_t>(point.routeCount));
                WriteList(out, "routes", routes, own, false);
            },
            kRequired);
}

/// A curve's samples live in the network's sample list; the curve keeps
/// its range of it.
Table<Curve> CurveTable(Network& readInto, const Network& written) {
    return Table<Curve>(kRequiredFirst)
        .Vec3("start", &Curve::startPoint, kRequired)
        .Vec3("end", &Curve::endPoint, kRequired)
        .Vec3("ctrl1", &Curve::ctrlPoint1, kRequired)
        .Vec3("ctrl2", &Curve::ctrlPoint2, kRequired)
        .Custom(
            "samples",
            [&readInto](Fields& f, Curve& curve) {
                // Same scheme as a point's routes: the start is the list's size before reading and
                // the count is its growth, so a curve with an empty sample list gets a count of 0.
                curve.firstSample = static_cast<int>(readInto.samples.size());
                f.Require({"samples"});
                const BakedJson* samples = f.Array("samples");
                for (std::size_t k = 0; samples && k < samples->size() && f.Ok(); ++k) {
                    // Each sample is read as a one-field object so the checks are shared.
                    BakedJson holder = BakedJson::object();
                    holder["sample"] = (*samples)[k];
                    // `f.Where()` is already the curve's own path, which gives messages such as
                    // "roads.curves[2].samples[5]".
                    Fields sample = f.Nested(holder, Element(f.Where(), "samples", k));
                    glm::vec3 value{0.0f};
                    sample.Vec3("sample", value);
                    readInto.samples.push_back(value);
                }
                curve.sampleCount = static_cast<int>(readInto.samples.size()) - curve.firstSample;
            },
            [&written](JsonOut& out, const Curve& curve) {
                out.Key("samples");
                out.BeginArray();
                for (int s = curve.firstSample; s < curve.firstSample + curve.sampleCount; ++s)
                    out.Vec3(written.samples[static_cast<std::size_t>(s)]);
                out.EndArray();
            },
            kRequired);
}

const Table<Crossing>& CrossingTable() {
    static const Table<Crossing> table = Table<Crossing>(kRequiredFirst)
                                             .String("node", &Crossing::node, kRequired)
                                             .Vec2("min", &Crossing::min, kRequired)
                                             .Vec2("max", &Crossing::max, kRequired);
    return table;
}

template <class Record>
void ReadRecords(Fields& top, const char* key, const Table<Record>& table,
                 std::vector<Record>& out) {
    ReadList(top, key, [&](Fields& item) {
        Record record;
        table.Read(item, record);
        item.Finish();
        out.push_back(std::move(record));
    });
}

/// Every route must end at a point and every name must be a baked node.
void CheckReferences(const Network& network, const std::string& where, std::string& error) {
    // All points go in before the first lookup, because a route may lead to a point later in the
    // list. They are added in index order, as `AddPoint` expects. The lookup allows a squared
    // distance below 1e-10, so a route end 0.000005 away matches and one 0.00002 away does not.
    RoadDetail::IndexedBakeLookups positions;
    for (std::size_t i = 0; i < network.points.size(); ++i) {
        positions.AddPoint(static_cast<int>(i), network.points[i].position);
    }
    for (std::size_t i = 0; i < network.points.size() && error.empty(); ++i) {
        const OrvRoadManager::NavigationPoint& point = network.points[i];
        for (int r = point.firstRoute; r < point.firstRoute + point.routeCount; ++r) {
            if (positions.FindPoint(network.routes[static_cast<std::size_t>(r)].to) < 0) {
                // The route number in the message counts within the point: for a point whose first
                // route is 7, entry 9 is reported as `routes[2]`.
                error = Element(where, "points", i) + ".routes[" +
                        std::to_string(r - point.firstRoute) +
                        "]: \"to\": no point at that position";
                // Leaves the inner loop; the filled `error` then ends the outer one and also skips
                // the crossings below, so only the first problem is reported.
                break;
            }
        }
    }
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
    // The table builders take one network for each direction. Writing uses only the halves that
    // capture `network`, so an empty one fills the reading side.
    Network unused;
    writer.BeginObject(true);
    WriteList(writer, "nodes", NodeTable(), network.nodes, true);
    WriteList(writer, "points", PointTable(unused, network), network.points, true);
    WriteList(writer, "curves", CurveTable(unused, network), network.curves, true);
    WriteList(writer, "crossings", CrossingTable(), network.crossings, true);
    writer.EndObject();
}

bool BakedRoads::Read(const BakedJson& section, const std::string& where, Network& network,
                      std::string& error) {
    std::string problem;
    // Everything is read into a local network, so `network` keeps its old contents on failure. It
    // is passed to the table builders only for their writing side, which is not used here.
    Network read;
    Fields top(section, where, problem);
    CityNumbers::Limit(top);
    ReadRecords(top, "nodes", NodeTable(), read.nodes);
    // Routes name their curves by index, so the curves come first.
    ReadRecords(top, "curves", CurveTable(read, network), read.curves);
    ReadRecords(top, "points", PointTable(read, network), read.points);
    ReadRecords(top, "crossings", CrossingTable(), read.crossings);
    top.Finish();
    // Runs only after the fields were read without a problem, as it walks the route ranges that
    // the points hold.
    if (problem.empty()) CheckReferences(read, where, problem);
    if (!problem.empty()) {
        error = problem;
        return false;
    }
    network = std::move(read);
    return true;
}
