/*
 * Turns a vehicle's JSON into a checked VehicleTuning. Load fetches the document and FromJson
 * passes one tuning through a reader per section, each writing over the struct's defaults. The
 * readers return no status: problems are reported through JsonFields into the shared `error` text,
 * and FromJson gives out the tuning only if that text is still empty. Order matters in two places:
 * kneeling wheels are checked against the axles already read, and the start gear against the
 * ratios already read.
 */
#include "platform/vehicle/VehicleTuning.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

// Serves as the bound for fields that need a range check but have no practical limit.
constexpr float kBig = 1.0e9f;
constexpr JsonNeed kRequired = JsonNeed::Required;
/// The largest side of a body box, metres (an articulated bus is 18 m).
constexpr float kMostBodyMetres = 100.0f;

// Item("axles", 1) gives "axles[1]", the form used to point at a list element in error messages.
std::string Item(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

/// The place of a member of `f`'s element, for nested readers ("axles[1]").
std::string PathOf(const JsonFields& f, const std::string& member) {
    return f.Where() + "." + member;
}

void ReadBoxes(JsonFields& root, VehicleTuning& t) {
    const nlohmann::json* boxes = root.Array("body", JsonNeed::NonEmpty);
    // The null check skips the loop when Array hands back no list; the later loops over lists do
    // the same.
    for (std::size_t i = 0; boxes && i < boxes->size(); ++i) {
        JsonFields box = root.Nested((*boxes)[i], PathOf(root, Item("body", i)));
        VehicleTuning::Box b;
        box.Vec3("size", b.size, kRequired);
        box.Vec3("center", b.center);
        // One bad side is enough to reject the box. The size and centre are judged only while the
        // box's fields have read well, so a failed field does not also draw a complaint about its
        // leftover default.
        if (box.Ok() && glm::any(glm::lessThanEqual(b.size, glm::vec3(0.0f)))) {
            box.Fail("", "has a size that is not positive");
        } else if (box.Ok() && glm::any(glm::greaterThan(b.size, glm::vec3(kMostBodyMetres)))) {
            box.Fail("", "has a size over " + std::to_string(static_cast<int>(kMostBodyMetres)) +
                             " m: no vehicle is that big");
        } else if (box.Ok() &&
                   glm::any(glm::greaterThan(glm::abs(b.center), glm::vec3(kMostBodyMetres)))) {
            box.Fail("", "has a centre over " + std::to_string(static_cast<int>(kMostBodyMetres)) +
                             " m from the vehicle's");
        }
        // Added even after a failure, which does no harm because FromJson discards the whole
        // tuning once an error is set.
        t.body.push_back(b);
    }
}

VehicleTuning::Axle ReadAxle(JsonFields& a) {
    VehicleTuning::Axle axle;
    a.String("name", axle.name);
    // The name starts out empty, so this catches both a missing and an empty one. Wheel names are
    // built from it.
    if (a.Ok() && axle.name.empty()) a.Fail("", "lacks a 'name'");
    a.FloatIn("z", axle.z, -kBig, kBig, kRequired);
    a.FloatIn("track", axle.track, 0.1f, 10.0f, kRequired);
    a.FloatIn("radius", axle.radius, 0.05f, 3.0f, kRequired);
    // Without a height of its own the wheel hangs at its radius.
    axle.height = axle.radius;
    a.FloatIn("height", axle.height, 0.0f, 5.0f);
    a.FloatIn("width", axle.width, 0.01f, 2.0f);
    a.Bool("steerable", axle.steerable);
    // Negative values are allowed so that an axle can turn against the front wheels.
    a.FloatIn("steerRatio", axle.steerRatio, -1.5f, 1.5f);
    a.Bool("powered", axle.powered);
    a.FloatIn("brakeTorque", axle.brakeTorque, 0.0f, kBig, kRequired);
    a.FloatIn("handbrakeTorque", axle.handbrakeTorque, 0.0f, kBig);
    a.FloatIn("suspensionTravel", axle.suspensionTravel, 0.0f, 2.0f, kRequired);
    a.FloatIn("suspensionRate", axle.suspensionRate, 1.0f, kBig, kRequired);
    a.FloatIn("bumpRate", axle.bumpRate, 0.0f, kBig, kRequired);
    a.FloatIn("reboundRate", axle.reboundRate, 0.0f, kBig, kRequired);
    a.FloatIn("grip", axle.grip, 0.0f, 5.0f);
    a.FloatIn("rollInfluence", axle.rollInfluence, 0.0f, 1.0f);
    return axle;
}

void ReadAxles(JsonFields& root, VehicleTuning& t) {
    const nlohmann::json* axles = root.Array("axles", JsonNeed::NonEmpty);
    for (std::size_t i = 0; axles && i < axles->size(); ++i) {
        JsonFields a = root.Nested((*axles)[i], PathOf(root, Item("axles", i)));
        t.axles.push_back(ReadAxle(a));
    }
    // One powered axle is enough. An empty list also yields false, so the check below first asks
    // whether the root is still in order.
    const bool driven = std::any_of(t.axles.begin(), t.axles.end(),
                                    [](const VehicleTuning::Axle& a) { return a.powered; });
    if (root.Ok() && !driven) root.Fail("", "has no powered axle");
}

void ReadKneeling(JsonFields& root, VehicleTuning& t) {
    // The list is optional; without it no wheel kneels.
    if (!root.Has("kneelingWheels")) return;
    const nlohmann::json* names = root.Array("kneelingWheels", kRequired);
    for (std::size_t i = 0; names && i < names->size(); ++i) {
        const nlohmann::json& name = (*names)[i];
        // Must run after ReadAxles, since valid names come from the axles: one called "Rear"
        // allows "RearLeft" and "RearRight". The string test comes first, so the get below only
        // ever sees a string.
        const bool known =
            name.is_string() && std::any_of(t.axles.begin(), t.axles.end(), [&](const auto& axle) {
                return name == axle.name + "Left" || name == axle.name + "Right";
            });
        if (!known) {
            root.Fail("", "names a kneeling wheel that none of its axles has");
            return;
        }
        t.kneelingWheels.push_back(name.get<std::string>());
    }
}

void ReadEngine(JsonFields& root, VehicleTuning& t) {
    const nlohmann::json* object = root.Object("engine");
    if (!object) {
        root.Fail("", "lacks 'engine'");
        return;
    }
    JsonFields e = root.Nested(*object, PathOf(root, "engine"));
    e.FloatIn("idleRpm", t.idleRpm, 100.0f, 5000.0f, kRequired);
    e.FloatIn("maxRpm", t.maxRpm, 500.0f, 20000.0f, kRequired);
    // A tuning that names no friction has none.
    t.frictionTorque = 0.0f;
    e.FloatIn("frictionTorque", t.frictionTorque, 0.0f, kBig);
    e.Bool("started", t.engineStarted);
    // The two ranges overlap between 500 and 5000 rpm, so each value can pass its own check while
    // idle is still not below the maximum.
    if (e.Ok() && t.idleRpm >= t.maxRpm) e.Fail("", "idles at or above its maximum speed");
    const nlohmann::json* curve = e.Array("torqueCurve", JsonNeed::NonEmpty);
    for (std::size_t i = 0; curve && e.Ok() && i < curve->size(); ++i) {
        const nlohmann::json& point = (*curve)[i];
        // The tests run left to right, so the size and the elements are looked at only once the
        // point is known to be an array.
        const bool pair =
            point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number();
        const float rpm = pair ? point[0].get<float>() : 0.0f;
        const float torque = pair ? point[1].get<float>() : 0.0f;
        // Speeds must rise strictly: after [1000, 120] a point [1000, 130] is refused, as
        // interpolating between them would divide by a zero rpm gap. Zero torque is allowed, zero
        // rpm is not.
        if (!pair || rpm <= 0.0f || torque < 0.0f ||
            (!t.torqueCurve.empty() && rpm <= t.torqueCurve.back().rpm)) {
            e.Fail("", "has a torque curve that is not [rpm, N·m] pairs in rising rpm");
            return;
        }
        t.torqueCurve.push_back({rpm, torque});
    }
}

void ReadGearbox(JsonFields& root, VehicleTuning& t) {
    const nlohmann::json* object = root.Object("gearbox");
    if (!object) {
        root.Fail("", "lacks 'gearbox'");
        return;
    }
    JsonFields g = root.Nested(*object, PathOf(root, "gearbox"));
    const nlohmann::json* ratios = g.Array("ratios", JsonNeed::NonEmpty);
    for (std::size_t i = 0; ratios && i < ratios->size(); ++i) {
        const bool number = (*ratios)[i].is_number();
        // A non-number is stored as 0 only to keep the index in step; `number` still makes it fail
        // below, even in the neutral slot.
        t.gearRatios.push_back(number ? (*ratios)[i].get<float>() : 0.0f);
        const float r = t.gearRatios.back();
        // The position decides the sign: index 0 is reverse, index 1 must be exactly 0, and from
        // index 2 on each ratio is a forward gear. So -3.5, 0, 3.5 passes and 3.5, 0, -3.5 fails
        // at the first entry.
        const bool fits = number && (i == 0 ? r < 0.0f : (i == 1 ? r == 0.0f : r > 0.0f));
        if (!fits) {
            g.Fail("", "needs ratios for reverse (< 0), neutral (0) and forward gears (> 0)");
            return;
        }
    }
    // Reverse and neutral alone pass the loop, so the count is checked separately.
    if (g.Ok() && t.gearRatios.size() < 3) g.Fail("", "has no forward gear");
    g.FloatIn("finalDrive", t.finalDriveRatio, 0.1f, 50.0f, kRequired);
    g.FloatIn("efficiency", t.efficiency, 0.1f, 1.0f);
    g.Bool("automatic", t.automatic);
    g.FloatIn("shiftUpRpm", t.shiftUpRpm, 100.0f, 20000.0f, kRequired);
    g.FloatIn("shiftDownRpm", t.shiftDownRpm, 100.0f, 20000.0f, kRequired);
    g.FloatIn("shiftSeconds", t.shiftSeconds, 0.0f, 5.0f);
    g.FloatIn("launchRpm", t.launchRpm, 100.0f, 20000.0f, kRequired);
    // The upper bound comes from the ratios, which therefore have to be read first: seven ratios
    // allow gears 0 to 6.
    g.Int("startGear", t.startGear, 0, static_cast<int>(t.gearRatios.size()) - 1);
    // Both speeds share one range, so their order needs its own check: down at 2200 and up at 5500
    // passes, 3000 for both does not.
    if (g.Ok() && t.shiftDownRpm >= t.shiftUpRpm)
        g.Fail("", "shifts down at or above its up-shift");
}

// Both sections are optional and leave the struct's defaults when absent, such as 60 litres and
// pitches from 0.6 to 1.8. A fuel section that is present must give its capacity.
void ReadFuelAndSound(JsonFields& root, VehicleTuning& t) {
    if (const nlohmann::json* object = root.Object("fuel")) {
        JsonFields f = root.Nested(*object, PathOf(root, "fuel"));
        f.FloatIn("capacity", t.fuelCapacity, 0.0f, kBig, kRequired);
        f.FloatIn("idleConsumption", t.idleConsumption, 0.0f, kBig);
        f.FloatIn("consumptionPerKwh", t.consumptionPerKwh, 0.0f, kBig);
    }
    if (const nlohmann::json* object = root.Object("sound")) {
        JsonFields s = root.Nested(*object, PathOf(root, "sound"));
        s.FloatIn("minPitch", t.engineMinPitch, 0.0f, 10.0f);
        s.FloatIn("maxPitch", t.engineMaxPitch, 0.0f, 10.0f);
    }
}

}  // namespace

std::optional<VehicleTuning> VehicleTuning::FromJson(const nlohmann::json& json,
                                                     std::string& error) {
    // Success is judged by this text being empty at the end, so a message left from an earlier
    // call would reject a good tuning.
    error.clear();
    // Read by hand before the JsonFields exists, because its constructor takes the name. The
    // object test comes first, since a constant JSON value that is not an object cannot be indexed
    // by key.
    const std::string name = json.is_object() && json.contains("name") && json["name"].is_string()
                                 ? json["name"].get<std::string>()
                                 : "vehicle";
    JsonFields root(json, name, error, JsonFieldStyle::Tuning);
    VehicleTuning t;
    t.name = name;
    // Set before the read, so a tuning that gives no kind counts as a car.
    t.kind = "car";
    root.String("kind", t.kind);
    root.FloatIn("mass", t.mass, 1.0f, 1.0e6f, kRequired);
    root.Vec3("centerOfMass", t.centerOfMass, kRequired);
    ReadBoxes(root, t);
    root.FloatIn("dragArea", t.dragArea, 0.0f, 100.0f);
    root.FloatIn("rollingResistance", t.rollingResistance, 0.0f, 1.0f);
    if (const nlohmann::json* steering = root.Object("steering")) {
        JsonFields s = root.Nested(*steering, PathOf(root, "steering"));
        s.FloatIn("maxAngle", t.maxSteeringAngle, 0.0f, 80.0f, kRequired);
        s.FloatIn("speed", t.steerSpeed, 0.01f, 100.0f);
    }
    ReadAxles(root, t);
    ReadKneeling(root, t);
    ReadEngine(root, t);
    ReadGearbox(root, t);
    ReadFuelAndSound(root, t);
    // The readers above all run even if an early one fails, so this is the single place where a
    // bad tuning is turned away.
    if (!error.empty()) return std::nullopt;
    return t;
}

std::optional<VehicleTuning> VehicleTuning::Load(std::string_view contentPath, std::string& error) {
    const nlohmann::json* json = Resources::LoadJson(contentPath);
    if (!json) {
        // FromJson is not reached in this case, so the message is written here and names the path
        // instead of a field.
        error = "the vehicle tuning '" + std::string(contentPath) + "' cannot be read";
        return std::nullopt;
    }
    return FromJson(*json, error);
}
