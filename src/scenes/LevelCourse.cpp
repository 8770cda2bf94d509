/*
 * Turns a level's JSON course into a plain `Course` value and that value into scene objects.
 * `Load` finds the asset by level number and hands it to `Read`, which runs one helper per section
 * and judges the result once at the end. `Build` makes gates, cones and bay under one root and
 * publishes the gate count in `Levels`. `RegisterPrefab` ties both halves together: the registered
 * builder takes the number from a prefab path, loads the course and builds it, so it must be
 * registered before such a prefab is instantiated.
 */
#include "scenes/LevelCourse.h"

#include <nlohmann/json.hpp>

#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "busline/LevelPlay.h"
#include "busline/view/LevelCourseView.h"
#include "core/Levels.h"
#include "core/Obstacle.h"
#include "core/SingleLevel.h"
#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

constexpr int kMostGates = 64;
constexpr int kMostCones = 400;
constexpr int kMostLegs = 16;
constexpr int kMostPoints = 400;
// Upper limit of a bay's `parkingDifficulty`. It matches the six points
// `LevelScene::AddCheckPoints` puts on the bus (two across by three along), so change both
// together.
constexpr int kMostCheckPoints = 6;

// A course's `vec2` holds (x, z), so its second component becomes the world's z: (3, 8) at height
// 2 gives (3, 2, 8).
glm::vec3 Ground(const glm::vec2& p, float y = 0.0f) {
    return glm::vec3(p.x, y, p.y);
}

bool ReadPlace(JsonFields& parent, const char* key, glm::vec2& position, float& yaw,
               JsonNeed need = JsonNeed::Required) {
    const nlohmann::json* object = parent.Object(key, need);
    if (!object) return false;
    JsonFields fields = parent.Nested(*object, key);
    fields.Vec2("position", position, JsonNeed::Required);
    fields.FloatIn("yaw", yaw, -360.0f, 360.0f);
    return fields.Ok();
}

void ReadGates(JsonFields& fields, LevelCourse::Course& course) {
    const nlohmann::json* gates = fields.Array("gates", JsonNeed::NonEmpty);
    // A null list and an oversized one both end the read, but only the oversized one gets its
    // message here.
    if (!gates || gates->size() > kMostGates) {
        if (gates) fields.Fail("gates", "must list at most " + std::to_string(kMostGates));
        return;
    }
    for (std::size_t i = 0; i < gates->size(); ++i) {
        // The index goes into the nested reader's name, so a message about the third gate points
        // to "gates[2]".
        JsonFields gate = fields.Nested((*gates)[i], "gates[" + std::to_string(i) + "]");
        LevelCourse::Gate g;
        gate.Vec2("position", g.position, JsonNeed::Required);
        gate.FloatIn("yaw", g.yawDegrees, -360.0f, 360.0f);
        gate.FloatIn("width", g.widthMetres, 2.0f, 30.0f);
        // File order is kept, because `BuildGates` numbers the checkpoints by position in this
        // vector.
        course.gates.push_back(g);
    }
}

void ReadBay(JsonFields& fields, LevelCourse::Course& course) {
    const nlohmann::json* bay = fields.Object("bay", JsonNeed::Required);
    if (!bay) return;
    JsonFields b = fields.Nested(*bay, "bay");
    b.Vec2("position", course.bay.position, JsonNeed::Required);
    b.FloatIn("yaw", course.bay.yawDegrees, -360.0f, 360.0f);
    b.FloatIn("width", course.bay.widthMetres, 2.5f, 10.0f);
    b.FloatIn("length", course.bay.lengthMetres, 8.0f, 40.0f);
    b.Int("parkingDifficulty", course.bay.parkingDifficulty, 1, kMostCheckPoints);
}

void ReadRoute(JsonFields& fields, LevelCourse::Course& course) {
    const nlohmann::json* legs = fields.Array("route", JsonNeed::NonEmpty);
    if (!legs) return;
    if (legs->size() > kMostLegs) {
        fields.Fail("route", "must have at most " + std::to_string(kMostLegs) + " legs");
        return;
    }
    for (std::size_t i = 0; i < legs->size(); ++i) {
        const std::string where = "route[" + std::to_string(i) + "]";
        JsonFields leg = fields.Nested((*legs)[i], where);
        LevelCourse::Leg l;
        std::vector<glm::vec3> points;
        const nlohmann::json* list = leg.Array("points", JsonNeed::NonEmpty);
        leg.Bool("reverse", l.reverse);
        // A leg without usable points is passed over rather than ending the loop, so one read can
        // still look at the legs after it.
        if (!list) continue;
        // Two points are the least that describe a stretch to drive; exactly `kMostPoints` is
        // still accepted.
        if (list->size() < 2 || list->size() > kMostPoints) {
            leg.Fail("points", "must have 2 to " + std::to_string(kMostPoints) + " points");
            continue;
        }
        for (const nlohmann::json& point : *list) {
            // The order of the tests matters: the elements are touched only once the value is
            // known to be an array of two, and `get<float>` would throw on a value that is not a
            // number.
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
                !point[1].is_number()) {
                leg.Fail("points", "must be [x, z] pairs of numbers");
                break;
            }
            l.points.emplace_back(point[0].get<float>(), point[1].get<float>());
        }
        // A bad pair leaves only the inner loop, so the leg is still added with the points before
        // it. The route is therefore meaningful only when `Read` returns true.
        course.route.push_back(std::move(l));
    }
}

void ReadCones(JsonFields& fields, LevelCourse::Course& course) {
    const nlohmann::json* cones = fields.Array("cones");
    // Cones may be left out: without a list, `course.cones` stays as it was.
    if (!cones) return;
    if (cones->size() > kMostCones) {
        fields.Fail("cones", "must list at most " + std::to_string(kMostCones));
        return;
    }
    for (const nlohmann::json& cone : *cones) {
        if (!cone.is_array() || cone.size() != 2 || !cone[0].is_number() || !cone[1].is_number()) {
            fields.Fail("cones", "must be [x, z] pairs of numbers");
            return;
        }
        course.cones.emplace_back(cone[0].get<float>(), cone[1].get<float>());
    }
}

void SetLayer(GameObject& object, const char* name) {
    // A negative index means the name is not a known layer; the object then keeps the layer it
    // has.
    if (const int layer = Layers::NameToLayer(name); layer >= 0) object.layer = layer;
}

// Makes the object a volume that reports overlaps without pushing back, so the bus can drive
// through a gate and stand in the bay.
BoxCollider* Trigger(GameObject& object, const glm::vec3& size) {
    auto* box = object.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(true);
    SetLayer(object, "Trigger");
    return box;
}

void BuildGates(const LevelCourse::Course& course, Transform& root) {
    for (std::size_t i = 0; i < course.gates.size(); ++i) {
        const LevelCourse::Gate& g = course.gates[i];
        GameObject* gate = GameObject::Create("Gate" + std::to_string(i + 1), root);
        gate->tag = LevelCheckpoint::kTag;
        // The object sits at the middle of its box, so it is raised by half the height: a 4 m gate
        // is placed at y = 2 and reaches from the ground to 4.
        gate->transform().SetPositionAndRotation(
            Ground(g.position, LevelCourse::kGateHeightMetres * 0.5f),
            Rotations::Euler(0.0f, g.yawDegrees, 0.0f));
        Trigger(*gate,
                {g.widthMetres, LevelCourse::kGateHeightMetres, LevelCourse::kGateDepthMetres});
        GameObject::Create(LevelCheckpoint::kPostsName, gate->transform());
        // Checkpoint numbers start at 1, like the object names: index 0 becomes "Gate1" with
        // position 1.
        gate->AddComponent<LevelCheckpoint>()->checkpointPostion = static_cast<int>(i) + 1;
    }
}

void BuildCones(const LevelCourse::Course& course, Transform& root) {
    for (std::size_t i = 0; i < course.cones.size(); ++i) {
        GameObject* cone = GameObject::Create("Cone" + std::to_string(i + 1), root);
        cone->tag = Obstacle::kTag;
        cone->transform().SetPosition(
            Ground(course.cones[i], LevelCourse::kConeHeightMetres * 0.5f));
        // Unlike gates and the bay, a cone's box is solid, and the `Rigidbody` lets a hit knock it
        // away. Its centre is at y = 0.4, half of its 0.8 m height, so it starts out standing on
        // the ground.
        cone->AddComponent<BoxCollider>()->SetSize(glm::vec3(LevelCourse::kConeSizeMetres,
                                                             LevelCourse::kConeHeightMetres,
                                                             LevelCourse::kConeSizeMetres));
        cone->AddComponent<Rigidbody>()->SetMass(LevelCourse::kConeMassKilograms);
        cone->AddComponent<Obstacle>();
    }
}

void BuildBay(const LevelCourse::Course& course, Transform& root) {
    const LevelCourse::Bay& b = course.bay;
    GameObject* bay = GameObject::Create("ParkingBay", root);
    bay->transform().SetPositionAndRotation(
        Ground(b.position, LevelCourse::kBayHeightMetres * 0.5f),
        Rotations::Euler(0.0f, b.yawDegrees, 0.0f));
    // Width runs along the local x axis and length along z, so a bay with yaw 0 is entered along
    // the world's z axis.
    Trigger(*bay, {b.widthMetres, LevelCourse::kBayHeightMetres, b.lengthMetres});
    bay->AddComponent<LevelFinish>()->parkingDifficulty = b.parkingDifficulty;
}

}  // namespace

// Expects a fresh `Course`: gates, cones and legs are appended to what is there. On failure the
// course may be partly filled and should be dropped.
bool LevelCourse::Read(const nlohmann::json& level, const std::string& where, Course& course,
                       std::string& error) {
    // The key is tested with `contains` first, because `operator[]` on a const JSON object must
    // not be given a missing key.
    if (!level.is_object() || !level.contains("course") || !level["course"].is_object()) {
        error = where + ": it has no \"course\" object";
        return false;
    }
    JsonFields fields(level["course"], where + " course", JsonFieldStyle::Content);
    // Set ahead of the first field, so the limit is in place before any position is read.
    fields.LimitNumbers(kMostMetres, " metres");
    fields.String("title", course.title, JsonNeed::NonEmpty);
    fields.String("city", course.city, JsonNeed::NonEmpty);
    // The returned flag is not used here; the one `Ok` test below decides for all sections, which
    // lets the later ones be read after an earlier one went wrong.
    ReadPlace(fields, "start", course.startPosition, course.startYawDegrees);
    ReadGates(fields, course);
    ReadCones(fields, course);
    ReadBay(fields, course);
    // Without a pad both `padCentre` and `padSize` keep their zero defaults, and `Build` passes
    // those on to the view.
    if (const nlohmann::json* pad = fields.Object("pad")) {
        JsonFields p = fields.Nested(*pad, "pad");
        p.Vec2("centre", course.padCentre, JsonNeed::Required);
        p.Vec2("size", course.padSize, JsonNeed::Required);
    }
    ReadRoute(fields, course);
    fields.Finish();
    // Asked only after `Finish`, so whatever that last step records counts too.
    if (!fields.Ok()) {
        error = where + ": " + fields.Message();
        return false;
    }
    return true;
}

bool LevelCourse::Load(int number, Course& course, std::string& error) {
    // Resource paths carry no extension, so level 3 is "Level_3" in the folder; ".json" is added
    // below only for the name used in messages.
    const std::string path = std::string(SingleLevel::kFolder) + "/Level_" + std::to_string(number);
    std::string why;
    const nlohmann::json* asset = Resources::LoadJson(path, &why);
    if (!asset) {
        error = path + ": " + why;
        return false;
    }
    return Read(*asset, path + ".json", course, error);
}

GameObject* LevelCourse::Build(const Course& course, Transform* parent) {
    GameObject* root =
        parent ? GameObject::Create("Course", *parent) : GameObject::Create("Course");
    GameObject* start = GameObject::Create(LevelPlay::kStartName, root->transform());
    start->transform().SetPositionAndRotation(Ground(course.startPosition),
                                              Rotations::Euler(0.0f, course.startYawDegrees, 0.0f));
    BuildGates(course, root->transform());
    BuildCones(course, root->transform());
    BuildBay(course, root->transform());
    auto* view = root->AddComponent<LevelCourseView>();
    view->padCentre = course.padCentre;
    view->padSize = course.padSize;
    // This is shared static state: each build overwrites it, so it describes the course built
    // last.
    Levels::levelCheckCheckpoints = static_cast<int>(course.gates.size());
    return root;
}

void LevelCourse::RegisterPrefab() {
    Resources::RegisterPrefab(std::string(SingleLevel::kFolder) + "/",
                              [](std::string_view path, Transform* parent) -> GameObject* {
                                  const std::size_t cut = path.find_last_of('_');
                                  // The number is what follows the last underscore:
                                  // "Levels/Level_12" gives 12. A path without one gives 0, as
                                  // does text that `atoi` cannot read. The piece is copied into a
                                  // string because `atoi` needs a terminating zero, which a
                                  // `string_view` does not promise.
                                  const int number =
                                      cut == std::string_view::npos
                                          ? 0
                                          : std::atoi(std::string(path.substr(cut + 1)).c_str());
                                  Course course;
                                  std::string error;
                                  if (!Load(number, course, error)) {
                                      Debug::LogError(error);
                                      // A course that cannot be loaded is logged and yields null,
                                      // so whoever instantiates the prefab has to expect that.
                                      return nullptr;
                                  }
                                  return Build(course, parent);
                              });
}
