/*
 * Turns the JSON description of a bus into a checked BusModel, or into one error text naming the
 * first problem. Load fetches the JSON and FromJson walks it with Reader objects that all write to
 * the same error string. Reading goes on with fallback values after a problem, so nothing read may
 * be relied on until the error is found empty. Only then are the names checked against each other,
 * and last the physics are merged and parsed, because the kneeling rule needs them.
 */
#include "vehicle/BusModel.h"

#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
#include "vehicle/CameraConfiguration.h"

namespace {

using json = nlohmann::json;

/// Every number of a bus model's points, sizes and angles lies within this
/// (metres from the model's origin, or degrees).
constexpr double kMostModelFigure = 1000.0;

/// Reads fields of one JSON object, remembering the first problem with the
/// path of the field that has it.
class Reader {
public:
    // Keeps references to the JSON object and to the error string, so both must outlive the
    // reader. Only the path is its own.
    Reader(const json& object, std::string path, std::string& error)
        : object_(object), path_(std::move(path)), error_(error) {
        if (!object_.is_object()) Fail("is not an object");
    }

    // The error string is shared by every reader of one bus, so this turns false for all of them
    // as soon as one fails.
    bool Ok() const { return error_.empty(); }
    void Fail(const std::string& what) {
        // Later problems are dropped, since they may only follow from the fallback values the
        // first one left behind.
        if (error_.empty()) error_ = path_ + " " + what;
    }
    bool Has(const char* key) const { return object_.is_object() && object_.contains(key); }
    std::string PathOf(const std::string& key) const { return path_ + "." + key; }

    // Returns null for a missing field and records an error only if it was required. A field
    // present with the JSON value null counts as present, so the caller's type check rejects it.
    const json* Field(const char* key, bool required) {
        if (!Has(key)) {
            if (required) Fail(std::string("lacks \"") + key + "\"");
            return nullptr;
        }
        return &object_[key];
    }

    // Leaving out the fallback makes the field required; passing "" makes it optional. A name that
    // is present but empty is an error either way, so for an optional field an empty result
    // without an error means it was absent.
    std::string Text(const char* key, const char* fallback = nullptr) {
        const json* field = Field(key, fallback == nullptr);
        if (!field) return fallback ? fallback : "";
        if (field->is_string() && !field->get<std::string>().empty())
            return field->get<std::string>();
        Fail(std::string("has a \"") + key + "\" that is not a name");
        return {};
    }

    float Number(const char* key, float fallback, bool required = false) {
        const json* field = Field(key, required);
        if (!field) return fallback;
        if (field->is_number()) return field->get<float>();
        Fail(std::string("has a \"") + key + "\" that is not a number");
        return fallback;
    }

    bool Flag(const char* key, bool fallback) {
        const json* field = Field(key, false);
        if (!field) return fallback;
        if (field->is_boolean()) return field->get<bool>();
        Fail(std::string("has a \"") + key + "\" that is not true or false");
        return fallback;
    }

    glm::vec3 Vector(const char* key, bool required = true, glm::vec3 fallback = glm::vec3(0.0f)) {
        const json* field = Field(key, required);
        if (!field) return fallback;
        // `good` ends the loop at the first bad component, and the size test keeps the indexing
        // within the array. The range is tested on the double before it is narrowed to float: 1000
        // passes, 1000.5 fails.
        bool good = field->is_array() && field->size() == 3;
        for (std::size_t i = 0; good && i < 3; ++i) {
            good = (*field)[i].is_number() && std::isfinite((*field)[i].get<double>()) &&
                   std::abs((*field)[i].get<double>()) <= kMostModelFigure;
        }
        if (!good) {
            Fail(std::string("has a \"") + key + "\" that is not [x, y, z] within ±" +
                 std::to_string(static_cast<int>(kMostModelFigure)));
            return fallback;
        }
        return {(*field)[0].get<float>(), (*field)[1].get<float>(), (*field)[2].get<float>()};
    }

    // A missing list is valid and gives no names. Empty strings pass here, but CheckReferences
    // reports them as unknown, because doors, seats and path points cannot have empty names.
    std::vector<std::string> Names(const char* key) {
        std::vector<std::string> names;
        const json* field = Field(key, false);
        if (!field) return names;
        if (!field->is_array()) {
            Fail(std::string("has a \"") + key + "\" that is not a list of names");
            return names;
        }
        for (const json& item : *field) {
            if (!item.is_string()) {
                Fail(std::string("has a \"") + key + "\" that is not a list of names");
                return {};
            }
            names.push_back(item.get<std::string>());
        }
        return names;
    }

    /// The objects of a list field, each with its own reader path.
    template <class Read>
    void Each(const char* key, bool required, Read read) {
        const json* field = Field(key, required);
        if (!field) return;
        // A required list must hold at least one item, while an optional one may be empty.
        if (!field->is_array() || (required && field->empty())) {
            Fail(std::string("has a \"") + key + "\" that is not a list" +
                 (required ? " of at least one item" : ""));
            return;
        }
        // Stops at the first error, even one recorded before this list was reached. Each item gets
        // a path such as "bus.seats[3]", so a message points to the exact entry.
        for (std::size_t i = 0; i < field->size() && Ok(); ++i) {
            Reader item((*field)[i], PathOf(key) + "[" + std::to_string(i) + "]", error_);
            read(item);
        }
    }

    Reader Object(const char* key) {
        // Stands in for a missing object after Field has recorded the error. It is static because
        // the returned reader keeps a reference to it.
        static const json kEmpty = json::object();
        const json* field = Field(key, true);
        return Reader(field ? *field : kEmpty, PathOf(key), error_);
    }

private:
    const json& object_;
    std::string path_;
    std::string& error_;
};

BusModel::Anchor ReadAnchor(Reader& r) {
    BusModel::Anchor anchor;
    // The name is optional and may come back empty; callers that need one put in their own. The
    // position is required, and a missing rotation means zero degrees on each axis.
    anchor.name = r.Text("name", "");
    anchor.position = r.Vector("position");
    anchor.eulerDegrees = r.Vector("rotation", false);
    return anchor;
}

BusModel::Anchor ReadAnchorField(Reader& parent, const char* key) {
    Reader r = parent.Object(key);
    BusModel::Anchor anchor = ReadAnchor(r);
    // An unnamed anchor takes its key, so the "mirror" field without a name becomes an anchor
    // called "mirror".
    if (anchor.name.empty()) anchor.name = key;
    return anchor;
}

/// A camera: its anchor, its mode by name and the values that differ from
/// a new camera's.
BusModel::Camera ReadCamera(Reader& r, const char* fallbackName) {
    BusModel::Camera camera;
    camera.anchor = ReadAnchor(r);
    if (camera.anchor.name.empty()) camera.anchor.name = fallbackName;
    CameraValues& v = camera.values;
    const std::string mode = r.Text("mode", "");
    if (!mode.empty()) {
        if (std::optional<CameraValues::Mode> known = CameraConfiguration::ModeNamed(mode))
            v.mode = *known;
        else
            r.Fail("has an unknown camera mode \"" + mode + "\"");
    }
    // Each field's present value is passed as its own fallback, so whatever the JSON leaves out
    // keeps the default of CameraValues.
    v.smoothSwitch = r.Flag("smoothSwitch", v.smoothSwitch);
    v.noYrotLimit = r.Flag("noYrotLimit", v.noYrotLimit);
    v.followObject = r.Flag("followObject", v.followObject);
    v.reverseControll = r.Flag("reverseControll", v.reverseControll);
    v.cameraNearClippingPlane = r.Number("nearPlane", v.cameraNearClippingPlane);
    v.minPitch = r.Number("minPitch", v.minPitch);
    v.maxPitch = r.Number("maxPitch", v.maxPitch);
    v.startPitch = r.Number("startPitch", v.startPitch);
    v.minYaw = r.Number("minYaw", v.minYaw);
    v.maxYaw = r.Number("maxYaw", v.maxYaw);
    v.distance = r.Number("distance", v.distance);
    v.minDistance = r.Number("minDistance", v.minDistance);
    v.maxDistance = r.Number("maxDistance", v.maxDistance);
    v.height = r.Number("height", v.height);
    v.orbitDumping = r.Number("orbitDumping", v.orbitDumping);
    if (r.Ok() && !(v.cameraNearClippingPlane > 0.0f))
        r.Fail("has a near plane that is not positive");
    // Compares the values after the defaults are filled in, so a file that gives only one limit is
    // held against the default of the other. Equal limits are allowed and fix the value.
    if (r.Ok() && (v.minDistance > v.maxDistance || v.minYaw > v.maxYaw || v.minPitch > v.maxPitch))
        r.Fail("has a lower limit above its upper one");
    camera.target = r.Text("target", "");
    camera.targetLookAt = r.Text("targetLookAt", "");
    camera.cameraHandle = r.Text("cameraHandle", "");
    return camera;
}

BusModel::Camera ReadCameraField(Reader& parent, const char* key) {
    Reader r = parent.Object(key);
    return ReadCamera(r, key);
}

BusModel::Box ReadBox(Reader& parent, const char* key) {
    Reader r = parent.Object(key);
    BusModel::Box box;
    box.center = r.Vector("center");
    box.size = r.Vector("size");
    // One component at or below zero is enough to fail: [2, 0, 1] is rejected.
    if (r.Ok() && glm::any(glm::lessThanEqual(box.size, glm::vec3(0.0f))))
        r.Fail("has a size that is not positive");
    return box;
}

std::vector<BusModel::Anchor> ReadAnchors(Reader& parent, const char* key, bool required) {
    std::vector<BusModel::Anchor> anchors;
    parent.Each(key, required, [&](Reader& r) { anchors.push_back(ReadAnchor(r)); });
    return anchors;
}

void ReadLamps(Reader& root, BusModel& model) {
    Reader r = root.Object("lamps");
    model.lamps.head = ReadAnchors(r, "head", true);
    model.lamps.rear = ReadAnchors(r, "rear", true);
    model.lamps.brake = ReadAnchors(r, "brake", true);
    model.lamps.reverse = ReadAnchors(r, "reverse", true);
    model.lamps.indicatorsLeft = ReadAnchors(r, "indicatorsLeft", true);
    model.lamps.indicatorsRight = ReadAnchors(r, "indicatorsRight", true);
}

// Names linking doors, seats and path points are only stored here. They cannot be looked up yet,
// since a door may name a path point that is read after it.
void ReadInterior(Reader& root, BusModel& model) {
    root.Each("doors", true, [&](Reader& r) {
        BusModel::Door door;
        door.name = r.Text("name");
        door.position = r.Vector("position");
        door.wheelchair = r.Flag("wheelchair", false);
        door.pathPoint = r.Text("pathPoint");
        model.doors.push_back(door);
    });
    root.Each("seats", true, [&](Reader& r) {
        BusModel::Seat seat;
        seat.name = r.Text("name");
        seat.position = r.Vector("position");
        seat.yawDegrees = r.Number("yaw", 0.0f);
        seat.wheelchair = r.Flag("wheelchair", false);
        model.seats.push_back(seat);
    });
    root.Each("pathPoints", true, [&](Reader& r) {
        BusModel::PathPoint point;
        point.name = r.Text("name");
        point.position = r.Vector("position");
        point.links = r.Names("links");
        point.seats = r.Names("seats");
        point.doors = r.Names("doors");
        model.pathPoints.push_back(point);
    });
}

/// Every name of `names` once, or the first one listed twice.
template <class Items>
std::optional<std::string> Duplicate(const Items& items) {
    std::set<std::string> seen;
    for (const auto& item : items) {
        // insert reports false when the name is already in the set, so the list A, B, A returns
        // "A".
        if (!seen.insert(item.name).second) return item.name;
    }
    return std::nullopt;
}

template <class Items>
bool Contains(const Items& items, const std::string& name) {
    for (const auto& item : items) {
        if (item.name == name) return true;
    }
    return false;
}

// Checks what no single field can show: that names are unique, that each reference finds its
// target, and that doors and platform agree. It expects a model read without errors, and like
// Reader it keeps only the first problem.
void CheckReferences(const BusModel& model, std::string& error) {
    auto fail = [&](const std::string& what) {
        if (error.empty()) error = what;
    };
    if (auto name = Duplicate(model.doors)) fail("door \"" + *name + "\" is listed twice");
    if (auto name = Duplicate(model.seats)) fail("seat \"" + *name + "\" is listed twice");
    if (auto name = Duplicate(model.pathPoints))
        fail("path point \"" + *name + "\" is listed twice");
    for (const BusModel::Door& door : model.doors) {
        if (!Contains(model.pathPoints, door.pathPoint))
            fail("door \"" + door.name + "\" names an unknown path point");
    }
    // Gathers the seats listed by at least one path point. A seat left out of this set belongs to
    // no point of the walkable path and fails below.
    std::set<std::string> reachable;
    for (const BusModel::PathPoint& point : model.pathPoints) {
        for (const std::string& link : point.links) {
            if (!Contains(model.pathPoints, link))
                fail("path point \"" + point.name + "\" links an unknown point \"" + link + "\"");
        }
        for (const std::string& seat : point.seats) {
            if (!Contains(model.seats, seat))
                fail("path point \"" + point.name + "\" lists an unknown seat \"" + seat + "\"");
            reachable.insert(seat);
        }
        for (const std::string& door : point.doors) {
            if (!Contains(model.doors, door))
                fail("path point \"" + point.name + "\" lists an unknown door \"" + door + "\"");
        }
    }
    for (const BusModel::Seat& seat : model.seats) {
        if (!reachable.count(seat.name)) fail("seat \"" + seat.name + "\" is on no path point");
    }
    int wheelchairDoors = 0;
    for (const BusModel::Door& door : model.doors)
        wheelchairDoors += door.wheelchair ? 1 : 0;
    // A platform and a wheelchair door go together: with a platform, zero or two such doors fail;
    // without one, a single such door fails.
    if (model.platform && wheelchairDoors != 1)
        fail("a bus with a platform needs exactly one wheelchair door");
    if (!model.platform && wheelchairDoors != 0) fail("a wheelchair door needs a platform");
}

std::optional<VehicleTuning> ReadTuning(Reader& root, std::string& error) {
    const std::string base = root.Text("tuning");
    if (!root.Ok()) return std::nullopt;
    const json* baseJson = Resources::LoadJson(base);
    if (!baseJson) {
        error = "the tuning \"" + base + "\" cannot be read";
        return std::nullopt;
    }
    // The loaded JSON is const, so the bus's changes go into a copy and the base tuning stays as
    // it was for other buses.
    json merged = *baseJson;
    if (const json* physics = root.Field("physics", false)) {
        if (!physics->is_object()) {
            root.Fail("has a \"physics\" that is not an object");
            return std::nullopt;
        }
        // A merge patch goes into nested objects key by key, replaces arrays whole and removes a
        // key whose patch value is null. A bus therefore lists only the physics that differ from
        // its base tuning.
        merged.merge_patch(*physics);
    }
    std::string tuningError;
    std::optional<VehicleTuning> tuning = VehicleTuning::FromJson(merged, tuningError);
    if (!tuning) error = "the physics of the bus: " + tuningError;
    return tuning;
}

}  // namespace

// Gives the index of the first wheelchair door, or -1 if there is none. In a model from FromJson
// there is at most one, and it exists exactly when the bus has a platform.
int BusModel::WheelchairDoor() const {
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (doors[i].wheelchair) return static_cast<int>(i);
    }
    return -1;
}

std::optional<BusModel> BusModel::FromJson(const nlohmann::json& json, std::string& error) {
    // Readers take a non-empty error as a failure, so a message left from an earlier call would
    // make this one fail at once.
    error.clear();
    Reader root(json, "bus", error);
    BusModel model;
    model.name = root.Text("name");
    model.modelNumber = static_cast<int>(root.Number("model", 0.0f, true));
    model.catalogue = root.Text("catalogue");
    model.maxSpeedKmh = root.Number("maxSpeedKmh", model.maxSpeedKmh);
    model.canBeLowered = root.Flag("canBeLowered", false);
    model.articulated = root.Flag("articulated", false);
    // Required only for an articulated bus; otherwise a missing joint stays at 0.
    model.jointZ = root.Number("jointZ", 0.0f, model.articulated);
    // Asked first because Object treats its field as required and would report a bus without a
    // platform as faulty.
    if (root.Has("platform")) {
        Reader platform = root.Object("platform");
        model.platform = ReadAnchor(platform);
        if (model.platform->name.empty()) model.platform->name = "Platform";
    }
    ReadInterior(root, model);
    model.frontSensor = ReadBox(root, "frontSensor");
    model.backSensor = ReadBox(root, "backSensor");
    model.redLightSensor = ReadBox(root, "redLightSensor");
    root.Each("cameras", true,
              [&](Reader& r) { model.cameras.push_back(ReadCamera(r, "Camera")); });
    model.cameraTargets = ReadAnchors(root, "cameraTargets", false);
    model.garageCamera = ReadCameraField(root, "garageCamera");
    model.busStopCamera = ReadCameraField(root, "busStopCamera");
    model.cameraFront = ReadAnchorField(root, "cameraFront");
    ReadLamps(root, model);
    model.driverSeat = ReadAnchorField(root, "driverSeat");
    model.steeringWheel = ReadAnchorField(root, "steeringWheel");
    model.mirror = ReadAnchorField(root, "mirror");
    model.windshield = ReadAnchorField(root, "windshield");
    model.wipers = ReadAnchorField(root, "wipers");
    // The first point where the reading is judged. Up to here the model may hold fallback values
    // from failed fields.
    if (!root.Ok()) return std::nullopt;
    // The number was cut to an int, so 0.9 has become 0 and is refused here.
    if (model.modelNumber < 1) {
        error = "bus.model must be a model number of 1 or more";
        return std::nullopt;
    }
    CheckReferences(model, error);
    if (!error.empty()) return std::nullopt;
    std::optional<VehicleTuning> tuning = ReadTuning(root, error);
    if (!tuning) return std::nullopt;
    model.tuning = std::move(*tuning);
    // Has to wait for the tuning, because the kneeling wheels come from the merged physics and not
    // from the bus's own fields.
    if (model.canBeLowered && model.tuning.kneelingWheels.empty()) {
        error = "a bus that kneels needs kneeling wheels in its physics";
        return std::nullopt;
    }
    return model;
}

std::optional<BusModel> BusModel::Load(std::string_view contentPath, std::string& error) {
    const nlohmann::json* json = Resources::LoadJson(contentPath);
    if (!json) {
        error = "content \"" + std::string(contentPath) + "\" cannot be read";
        return std::nullopt;
    }
    std::optional<BusModel> model = FromJson(*json, error);
    // Puts the content path before the message, giving for example the path, then "bus.seats[3]
    // lacks "position"". The message for unreadable content above already names the path.
    if (!model) error = std::string(contentPath) + ": " + error;
    return model;
}
