/*
 * Turns the JSON text of a city's "scenery" section into the typed lists of a `CityScenery`.
 * `Read` picks the section out of the city and hands its text to `Parse`, which passes each list
 * item to `ReadItem`; that one looks at "kind" and calls the matching reader. The readers report
 * through one shared error string, and the first item that sets it ends the loop. A reader may
 * append its record even after a failure, because the lists being filled are local to `Parse` and
 * reach the caller only when the whole section has been read without an error.
 */
#include "roads/CityScenery.h"

#include <array>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/serialization/JsonFields.h"
#include "roads/CityNumbers.h"

namespace {

using nlohmann::json;

// Upper limit for sizes and tree heights. `SizeVec` spells the 2000 out in its message, so a
// change here has to be made there too.
constexpr float kMaxSizeMetres = 2000.0f;
// Seeds are stored unsigned but read through an `int`, which sets their upper limit.
constexpr int kMaxSeed = std::numeric_limits<int>::max();

// In the order of the `Surface` enum: the index is cast to the enum when reading and back again in
// `SurfaceName`. "gravel" at index 2 is `Surface::Gravel`.
constexpr std::array<const char*, 5> kSurfaceNames{"grass", "paving", "gravel", "sand", "water"};

// The label that errors carry, such as scenery[3] "Elm Court". It is built before the item has
// been checked, so it must cope with an item that is no object or whose name is missing or not a
// string; the index alone serves then.
std::string ItemName(const json& item, std::size_t index) {
    std::string where = "scenery[" + std::to_string(index) + "]";
    if (item.is_object() && item.contains("name") && item["name"].is_string())
        where += " \"" + item["name"].get<std::string>() + "\"";
    return where;
}

/// "min" and "max" corners of a rectangle, both required, min below max.
void ReadRect(JsonFields& f, glm::vec2& min, glm::vec2& max) {
    f.Require({"min", "max"});
    f.Vec2("min", min);
    f.Vec2("max", max);
    // Compared only while no error is set, since the corners may otherwise still hold their
    // defaults. Both axes must grow: [0, 0] to [10, 0] has no depth and is refused.
    if (f.Ok() && !(min.x < max.x && min.y < max.y))
        f.Fail("max", "must lie beyond \"min\" in both x and z");
}

/// A float within (0, kMaxSizeMetres], kept in `out` when missing.
void Size(JsonFields& f, const char* key, float& out) {
    f.FloatAtLeast(key, out, 0.0f, true);
    if (f.Ok() && out > kMaxSizeMetres)
        f.Fail(key, "must be at most " + std::to_string(static_cast<int>(kMaxSizeMetres)));
}

// Checks width, height and depth alike and stops at the first one out of range, so one bad
// component gives one error.
void SizeVec(JsonFields& f, const char* key, glm::vec3& out) {
    f.Vec3(key, out);
    for (int i = 0; f.Ok() && i < 3; ++i) {
        if (!(out[i] > 0.0f && out[i] <= kMaxSizeMetres))
            f.Fail(key, "must be sizes above 0 and at most 2000");
    }
}

// The value already in `out` is the default, carried through the `int` so that an item without a
// seed keeps it.
void Seed(JsonFields& f, std::uint32_t& out) {
    int seed = static_cast<int>(out);
    f.Int("seed", seed, 0, kMaxSeed);
    out = static_cast<std::uint32_t>(seed);
}

/// The numbers of `value`; false (with the error set on `field`) when it
/// is not a list of N finite numbers.
template <std::size_t N>
bool Numbers(JsonFields& f, const std::string& field, const json& value, std::array<float, N>& out,
             const char* shape) {
    // The length is settled first, so the indexing below stays within the list.
    if (!value.is_array() || value.size() != N) {
        f.Fail(field, std::string("must be ") + shape);
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        const json& number = value[i];
        // The type test must come first, because `get<double>` throws on a value that is not a
        // number. The size test is made on the double: 1e39 is finite there but does not fit a
        // float.
        if (!number.is_number() || !std::isfinite(number.get<double>()) ||
            std::abs(number.get<double>()) > std::numeric_limits<float>::max()) {
            f.Fail(field, std::string("must be ") + shape + " of finite numbers");
            return false;
        }
        out[i] = number.get<float>();
    }
    return true;
}

// A null list ends the reading without trees. Whether a missing list is an error is up to the
// caller: `ReadTreeGroup` requires "trees", a park may leave it out.
void ReadTrees(JsonFields& f, std::vector<CityScenery::Tree>& out) {
    const json* list = f.Array("trees");
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && f.Ok(); ++i) {
        std::array<float, 3> v{};
        if (!Numbers(f, "trees[" + std::to_string(i) + "]", (*list)[i], v, "[x, z, height]"))
            return;
        if (!(v[2] > 0.0f && v[2] <= kMaxSizeMetres))
            return f.Fail("trees[" + std::to_string(i) + "]", "the height must be above 0");
        // [12, -4, 7] becomes a tree of 7 m at x 12, z -4.
        out.push_back({{v[0], v[1]}, v[2]});
    }
}

// Works like `ReadTrees`, but the third number is a heading, so zero and negative values are
// accepted.
void ReadLamps(JsonFields& f, std::vector<CityScenery::Lamp>& out) {
    const json* list = f.Array("lamps");
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && f.Ok(); ++i) {
        std::array<float, 3> v{};
        if (!Numbers(f, "lamps[" + std::to_string(i) + "]", (*list)[i], v, "[x, z, yaw]")) return;
        out.push_back({{v[0], v[1]}, v[2]});
    }
}

// `present` is set only after all four components have passed, so an item without the colour keeps
// both its flag and its default colour.
void ReadColour(JsonFields& f, const char* key, bool& present, glm::vec4& out) {
    const json* value = f.Array(key);
    if (!value) return;
    std::array<float, 4> c{};
    if (!Numbers(f, key, *value, c, "[r, g, b, a]")) return;
    for (float component : c) {
        if (!(component >= 0.0f && component <= 1.0f))
            return f.Fail(key, "components must lie from 0 to 1");
    }
    present = true;
    out = {c[0], c[1], c[2], c[3]};
}

void ReadGround(JsonFields& f, CityScenery& out) {
    CityScenery::Ground ground;
    ReadRect(f, ground.min, ground.max);
    std::string surface;
    f.String("surface", surface, JsonNeed::NonEmpty);
    bool known = false;
    // The position of the matching name is the enum value. With no match the surface stays Grass,
    // and the error below keeps that ground from reaching the caller.
    for (std::size_t i = 0; i < kSurfaceNames.size(); ++i) {
        if (surface == kSurfaceNames[i]) {
            ground.surface = static_cast<CityScenery::Surface>(i);
            known = true;
        }
    }
    if (f.Ok() && !known)
        f.Fail("surface", "must be \"grass\", \"paving\", \"gravel\", \"sand\" or \"water\"");
    out.grounds.push_back(ground);
}

void ReadBlock(JsonFields& f, CityScenery& out) {
    CityScenery::Block block;
    f.String("name", block.name);
    ReadRect(f, block.min, block.max);
    Seed(f, block.seed);
    Size(f, "minHeight", block.minHeightMetres);
    Size(f, "maxHeight", block.maxHeightMetres);
    Size(f, "depth", block.depthMetres);
    Size(f, "minFront", block.minFrontMetres);
    Size(f, "maxFront", block.maxFrontMetres);
    // Runs after both values are read, so a lone minimum is held against the default maximum:
    // "minHeight" 40 without "maxHeight" fails against 30.
    if (f.Ok() && block.minHeightMetres > block.maxHeightMetres)
        f.Fail("minHeight", "must not be above \"maxHeight\"");
    if (f.Ok() && block.minFrontMetres > block.maxFrontMetres)
        f.Fail("minFront", "must not be above \"maxFront\"");
    out.blocks.push_back(block);
}

// Position and size must be given although the struct has a default size; the other fields may be
// left out and keep their defaults.
void ReadBuilding(JsonFields& f, CityScenery& out) {
    CityScenery::Building building;
    f.String("name", building.name);
    f.Require({"position", "size"});
    f.Vec2("position", building.position);
    f.Float("yaw", building.yaw);
    SizeVec(f, "size", building.size);
    Seed(f, building.seed);
    f.Bool("shopFront", building.shopFront);
    ReadColour(f, "wallColor", building.hasWallColor, building.wallColor);
    out.buildings.push_back(building);
}

void ReadPark(JsonFields& f, CityScenery& out) {
    CityScenery::Park park;
    f.String("name", park.name);
    ReadRect(f, park.min, park.max);
    ReadTrees(f, park.trees);
    out.parks.push_back(std::move(park));
}

void ReadTreeGroup(JsonFields& f, CityScenery& out) {
    CityScenery::TreeGroup group;
    f.String("name", group.name);
    f.Require({"trees"});
    ReadTrees(f, group.trees);
    out.treeGroups.push_back(std::move(group));
}

void ReadLampGroup(JsonFields& f, CityScenery& out) {
    CityScenery::LampGroup group;
    f.String("name", group.name);
    f.Require({"lamps"});
    ReadLamps(f, group.lamps);
    out.lampGroups.push_back(std::move(group));
}

// Takes the error string as well, because the two nested objects are read with readers of their
// own that must report to the same place.
void ReadGarage(JsonFields& f, std::string& error, CityScenery& out) {
    CityScenery::Garage garage;
    f.String("name", garage.name, JsonNeed::NonEmpty);
    f.Require({"position", "size", "spawnPoint", "exitTrigger"});
    f.Vec2("position", garage.position);
    f.Float("yaw", garage.yaw);
    SizeVec(f, "size", garage.size);
    if (const json* spawn = f.Object("spawnPoint")) {
        JsonFields s(*spawn, f.Where() + ": spawnPoint", error);
        CityNumbers::Limit(s);
        s.Vec3("position", garage.spawnPoint.position, JsonNeed::Required);
        s.Float("yaw", garage.spawnPoint.yaw);
        // Each nested reader is finished separately, as the outer one does not look inside the
        // object for unknown fields.
        s.Finish();
    }
    if (const json* trigger = f.Object("exitTrigger")) {
        JsonFields t(*trigger, f.Where() + ": exitTrigger", error);
        CityNumbers::Limit(t);
        t.Vec3("position", garage.exitTrigger.position, JsonNeed::Required);
        t.Float("yaw", garage.exitTrigger.yaw);
        t.Require({"size"});
        SizeVec(t, "size", garage.exitTrigger.size);
        t.Finish();
    }
    // The empty field name makes the error speak of the item as a whole. `FindGarage` returns the
    // first garage and relies on there being no second.
    if (f.Ok() && !out.garages.empty()) f.Fail("", "a city has one garage");
    out.garages.push_back(garage);
}

void ReadItem(const json& item, std::size_t index, CityScenery& out, std::string& error) {
    JsonFields f(item, ItemName(item, index), error);
    CityNumbers::Limit(f);
    std::string kind;
    f.String("kind", kind, JsonNeed::NonEmpty);
    // Without a usable kind there is no telling which fields belong to the item, so nothing
    // further is read.
    if (!f.Ok()) return;
    if (kind == "ground")
        ReadGround(f, out);
    else if (kind == "block")
        ReadBlock(f, out);
    else if (kind == "building")
        ReadBuilding(f, out);
    else if (kind == "park")
        ReadPark(f, out);
    else if (kind == "trees")
        ReadTreeGroup(f, out);
    else if (kind == "lamps")
        ReadLampGroup(f, out);
    else if (kind == "garage")
        ReadGarage(f, error, out);
    else
        f.Fail("kind", "\"" + kind +
                           "\" is not a kind of scenery (ground, block, building, park, trees, "
                           "lamps, garage)");
    // Has to come last: a field counts as known once a reader has asked for it.
    f.Finish();
}

}  // namespace

const char* CityScenery::SurfaceName(Surface surface) {
    return kSurfaceNames[static_cast<std::size_t>(surface)];
}

// Uses the first section with the key "scenery". Without one, `out` is reset rather than left as
// it was, so scenery from an earlier city does not linger.
bool CityScenery::Read(const CityFile::City& city, const std::string& fileName, CityScenery& out,
                       std::string& error) {
    for (const auto& [key, text] : city.otherSections) {
        if (key == "scenery") return Parse(text, fileName, out, error);
    }
    out = CityScenery();
    return true;
}

bool CityScenery::Parse(const std::string& sectionJson, const std::string& fileName,
                        CityScenery& out, std::string& error) {
    json list;
    try {
        // Malformed text makes the library throw; the exception is turned into an error message
        // here and does not leave the function.
        list = json::parse(sectionJson);
    } catch (const json::exception& problem) {
        error = fileName + ": \"scenery\" is not valid JSON: " + problem.what();
        return false;
    }
    if (!list.is_array()) {
        error = fileName + ": \"scenery\" must be a list";
        return false;
    }
    // Filled in place of `out`, which keeps its old contents if a later item fails.
    CityScenery read;
    std::string problem;
    for (std::size_t i = 0; i < list.size() && problem.empty(); ++i)
        ReadItem(list[i], i, read, problem);
    if (!problem.empty()) {
        error = fileName + ": " + problem;
        return false;
    }
    // An empty list also gets here and gives an empty scenery.
    out = std::move(read);
    return true;
}
