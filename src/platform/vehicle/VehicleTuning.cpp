#include "platform/vehicle/VehicleTuning.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/runtime/Resources.h"
#include "platform/vehicle/detail/JsonFields.h"

namespace {

constexpr float kBig = 1.0e9f;
/// The largest side of a body box, metres (an articulated bus is 18 m).
constexpr float kMostBodyMetres = 100.0f;

std::string Item(const std::string& list, std::size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

void ReadBoxes(JsonFields& root, std::string& error, VehicleTuning& t) {
    const nlohmann::json* boxes = root.Array("body", true);
    for (std::size_t i = 0; boxes && i < boxes->size(); ++i) {
        JsonFields box((*boxes)[i], root.PathOf(Item("body", i)), error);
        VehicleTuning::Box b;
        b.size = box.Vector("size");
        b.center = box.Vector("center", glm::vec3(0.0f));
        if (box.Ok() && glm::any(glm::lessThanEqual(b.size, glm::vec3(0.0f)))) {
            box.Fail("has a size that is not positive");
        } else if (box.Ok() && glm::any(glm::greaterThan(b.size, glm::vec3(kMostBodyMetres)))) {
            box.Fail("has a size over " + std::to_string(static_cast<int>(kMostBodyMetres)) +
                     " m: no vehicle is that big");
        } else if (box.Ok() &&
                   glm::any(glm::greaterThan(glm::abs(b.center), glm::vec3(kMostBodyMetres)))) {
            box.Fail("has a centre over " + std::to_string(static_cast<int>(kMostBodyMetres)) +
                     " m from the vehicle's");
        }
        t.body.push_back(b);
    }
}

VehicleTuning::Axle ReadAxle(JsonFields& a) {
    VehicleTuning::Axle axle;
    axle.name = a.Text("name", "");
    if (a.Ok() && axle.name.empty()) a.Fail("lacks a 'name'");
    axle.z = a.Number("z", -kBig, kBig);
    axle.track = a.Number("track", 0.1f, 10.0f);
    axle.radius = a.Number("radius", 0.05f, 3.0f);
    axle.height = a.Number("height", 0.0f, 5.0f, axle.radius);
    axle.width = a.Number("width", 0.01f, 2.0f, 0.2f);
    axle.steerable = a.Flag("steerable", false);
    axle.steerRatio = a.Number("steerRatio", -1.5f, 1.5f, 1.0f);
    axle.powered = a.Flag("powered", false);
    axle.brakeTorque = a.Number("brakeTorque", 0.0f, kBig);
    axle.handbrakeTorque = a.Number("handbrakeTorque", 0.0f, kBig, 0.0f);
    axle.suspensionTravel = a.Number("suspensionTravel", 0.0f, 2.0f);
    axle.suspensionRate = a.Number("suspensionRate", 1.0f, kBig);
    axle.bumpRate = a.Number("bumpRate", 0.0f, kBig);
    axle.reboundRate = a.Number("reboundRate", 0.0f, kBig);
    axle.grip = a.Number("grip", 0.0f, 5.0f, 1.0f);
    axle.rollInfluence = a.Number("rollInfluence", 0.0f, 1.0f, 0.2f);
    return axle;
}

void ReadAxles(JsonFields& root, std::string& error, VehicleTuning& t) {
    const nlohmann::json* axles = root.Array("axles", true);
    for (std::size_t i = 0; axles && i < axles->size(); ++i) {
        JsonFields a((*axles)[i], root.PathOf(Item("axles", i)), error);
        t.axles.push_back(ReadAxle(a));
    }
    const bool driven = std::any_of(t.axles.begin(), t.axles.end(),
                                    [](const VehicleTuning::Axle& a) { return a.powered; });
    if (root.Ok() && !driven) root.Fail("has no powered axle");
}

void ReadKneeling(JsonFields& root, VehicleTuning& t) {
    if (!root.Has("kneelingWheels")) return;
    const nlohmann::json* names = root.Array("kneelingWheels", false);
    for (std::size_t i = 0; names && i < names->size(); ++i) {
        const nlohmann::json& name = (*names)[i];
        const bool known =
            name.is_string() && std::any_of(t.axles.begin(), t.axles.end(), [&](const auto& axle) {
                return name == axle.name + "Left" || name == axle.name + "Right";
            });
        if (!known) {
            root.Fail("names a kneeling wheel that none of its axles has");
            return;
        }
        t.kneelingWheels.push_back(name.get<std::string>());
    }
}

void ReadEngine(JsonFields& root, std::string& error, VehicleTuning& t) {
    const nlohmann::json* object = root.Object("engine");
    if (!object) {
        root.Fail("lacks 'engine'");
        return;
    }
    JsonFields e(*object, root.PathOf("engine"), error);
    t.idleRpm = e.Number("idleRpm", 100.0f, 5000.0f);
    t.maxRpm = e.Number("maxRpm", 500.0f, 20000.0f);
    t.frictionTorque = e.Number("frictionTorque", 0.0f, kBig, 0.0f);
    t.engineStarted = e.Flag("started", true);
    if (e.Ok() && t.idleRpm >= t.maxRpm) e.Fail("idles at or above its maximum speed");
    const nlohmann::json* curve = e.Array("torqueCurve", true);
    for (std::size_t i = 0; curve && e.Ok() && i < curve->size(); ++i) {
        const nlohmann::json& point = (*curve)[i];
        const bool pair =
            point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number();
        const float rpm = pair ? point[0].get<float>() : 0.0f;
        const float torque = pair ? point[1].get<float>() : 0.0f;
        if (!pair || rpm <= 0.0f || torque < 0.0f ||
            (!t.torqueCurve.empty() && rpm <= t.torqueCurve.back().rpm)) {
            e.Fail("has a torque curve that is not [rpm, N·m] pairs in rising rpm");
            return;
        }
        t.torqueCurve.push_back({rpm, torque});
    }
}

void ReadGearbox(JsonFields& root, std::string& error, VehicleTuning& t) {
    const nlohmann::json* object = root.Object("gearbox");
    if (!object) {
        root.Fail("lacks 'gearbox'");
        return;
    }
    JsonFields g(*object, root.PathOf("gearbox"), error);
    const nlohmann::json* ratios = g.Array("ratios", true);
    for (std::size_t i = 0; ratios && i < ratios->size(); ++i) {
        const bool number = (*ratios)[i].is_number();
        t.gearRatios.push_back(number ? (*ratios)[i].get<float>() : 0.0f);
        const float r = t.gearRatios.back();
        const bool fits = number && (i == 0 ? r < 0.0f : (i == 1 ? r == 0.0f : r > 0.0f));
        if (!fits) {
            g.Fail("needs ratios for reverse (< 0), neutral (0) and forward gears (> 0)");
            return;
        }
    }
    if (g.Ok() && t.gearRatios.size() < 3) g.Fail("has no forward gear");
    t.finalDriveRatio = g.Number("finalDrive", 0.1f, 50.0f);
    t.efficiency = g.Number("efficiency", 0.1f, 1.0f, 0.9f);
    t.automatic = g.Flag("automatic", true);
    t.shiftUpRpm = g.Number("shiftUpRpm", 100.0f, 20000.0f);
    t.shiftDownRpm = g.Number("shiftDownRpm", 100.0f, 20000.0f);
    t.shiftSeconds = g.Number("shiftSeconds", 0.0f, 5.0f, 0.25f);
    t.launchRpm = g.Number("launchRpm", 100.0f, 20000.0f);
    t.startGear = g.Integer("startGear", 0, static_cast<int>(t.gearRatios.size()) - 1, 2);
    if (g.Ok() && t.shiftDownRpm >= t.shiftUpRpm) g.Fail("shifts down at or above its up-shift");
}

void ReadFuelAndSound(JsonFields& root, std::string& error, VehicleTuning& t) {
    if (const nlohmann::json* object = root.Object("fuel")) {
        JsonFields f(*object, root.PathOf("fuel"), error);
        t.fuelCapacity = f.Number("capacity", 0.0f, kBig);
        t.idleConsumption = f.Number("idleConsumption", 0.0f, kBig, t.idleConsumption);
        t.consumptionPerKwh = f.Number("consumptionPerKwh", 0.0f, kBig, t.consumptionPerKwh);
    }
    if (const nlohmann::json* object = root.Object("sound")) {
        JsonFields s(*object, root.PathOf("sound"), error);
        t.engineMinPitch = s.Number("minPitch", 0.0f, 10.0f, t.engineMinPitch);
        t.engineMaxPitch = s.Number("maxPitch", 0.0f, 10.0f, t.engineMaxPitch);
    }
}

}  // namespace

std::optional<VehicleTuning> VehicleTuning::FromJson(const nlohmann::json& json,
                                                     std::string& error) {
    error.clear();
    const std::string name = json.is_object() && json.contains("name") && json["name"].is_string()
                                 ? json["name"].get<std::string>()
                                 : "vehicle";
    JsonFields root(json, name, error);
    VehicleTuning t;
    t.name = name;
    t.kind = root.Text("kind", "car");
    t.mass = root.Number("mass", 1.0f, 1.0e6f);
    t.centerOfMass = root.Vector("centerOfMass");
    ReadBoxes(root, error, t);
    t.dragArea = root.Number("dragArea", 0.0f, 100.0f, t.dragArea);
    t.rollingResistance = root.Number("rollingResistance", 0.0f, 1.0f, t.rollingResistance);
    if (const nlohmann::json* steering = root.Object("steering")) {
        JsonFields s(*steering, root.PathOf("steering"), error);
        t.maxSteeringAngle = s.Number("maxAngle", 0.0f, 80.0f);
        t.steerSpeed = s.Number("speed", 0.01f, 100.0f, t.steerSpeed);
    }
    ReadAxles(root, error, t);
    ReadKneeling(root, t);
    ReadEngine(root, error, t);
    ReadGearbox(root, error, t);
    ReadFuelAndSound(root, error, t);
    if (!error.empty()) return std::nullopt;
    return t;
}

std::optional<VehicleTuning> VehicleTuning::Load(std::string_view contentPath, std::string& error) {
    const nlohmann::json* json = Resources::LoadJson(contentPath);
    if (!json) {
        error = "the vehicle tuning '" + std::string(contentPath) + "' cannot be read";
        return std::nullopt;
    }
    return FromJson(*json, error);
}
