#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

/// The physics tuning of a vehicle model, as authored in
/// content/vehicles/<name>.json: body, wheels by axle, engine, gearbox,
/// brakes, steering and fuel. Units are SI (metres, kilograms, newtons,
/// newton-metres, seconds), rpm for engine speeds, litres for fuel. The
/// vehicle's frame: x right, y up, z forward, origin on the ground under
/// the body's middle.
struct VehicleTuning {
    /// A box of the body's collision shape.
    struct Box {
        glm::vec3 size{1.0f};
        glm::vec3 center{0.0f};
    };
    /// A pair of wheels, left (−x) and right (+x).
    struct Axle {
        /// Names the wheels: "<name>Left", "<name>Right".
        std::string name;
        /// Position of the axle along the vehicle, metres.
        float z = 0.0f;
        /// Distance between the two wheel centres, metres.
        float track = 1.5f;
        /// Height of the wheel centres at rest, metres (usually the radius).
        float height = 0.33f;
        float radius = 0.33f;
        float width = 0.2f;
        bool steerable = false;
        /// Share of the steering angle a steerable axle takes; negative turns
        /// it against the front wheels (the rear axle of a long bus).
        float steerRatio = 1.0f;
        bool powered = false;
        /// Per wheel, N·m.
        float brakeTorque = 1000.0f;
        float handbrakeTorque = 0.0f;
        /// Wheel centre below its mount at rest (m), spring (N/m), damping
        /// (N·s/m) while compressing and extending.
        float suspensionTravel = 0.15f;
        float suspensionRate = 35000.0f;
        float bumpRate = 3000.0f;
        float reboundRate = 3500.0f;
        float grip = 1.0f;
        float rollInfluence = 0.2f;
    };
    struct TorquePoint {
        float rpm = 0.0f;
        float torque = 0.0f;
    };

    std::string name;
    /// "bus" or "car": what the tuning is for.
    std::string kind;
    float mass = 1000.0f;
    glm::vec3 centerOfMass{0.0f};
    std::vector<Box> body;
    float dragArea = 0.7f;
    float rollingResistance = 0.012f;
    float maxSteeringAngle = 35.0f;
    float steerSpeed = 2.5f;
    std::vector<Axle> axles;
    /// Wheels that kneel (bus tunings), by wheel name.
    std::vector<std::string> kneelingWheels;

    float idleRpm = 800.0f;
    float maxRpm = 6000.0f;
    float frictionTorque = 40.0f;
    std::vector<TorquePoint> torqueCurve;
    bool engineStarted = true;

    /// Indexed by gear number: reverse, neutral, first…
    std::vector<float> gearRatios;
    float finalDriveRatio = 4.0f;
    float efficiency = 0.9f;
    bool automatic = true;
    float shiftUpRpm = 5000.0f;
    float shiftDownRpm = 2000.0f;
    float shiftSeconds = 0.25f;
    float launchRpm = 2500.0f;
    int startGear = 2;

    float fuelCapacity = 60.0f;
    float idleConsumption = 0.8f;
    float consumptionPerKwh = 0.3f;

    float engineMinPitch = 0.6f;
    float engineMaxPitch = 1.8f;

    /// Reads and checks a tuning; on a missing or out-of-range field returns
    /// nothing and says which field in `error`.
    static std::optional<VehicleTuning> FromJson(const nlohmann::json& json, std::string& error);
    /// Reads content/<path>.json ("vehicles/citybus12").
    static std::optional<VehicleTuning> Load(std::string_view contentPath, std::string& error);
};
