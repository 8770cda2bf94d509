#pragma once
#include <string>
#include <string_view>

class GameObject;
class Scene;
class Transform;
struct TrafficCarTemplate;

/// Builds the AI cars of the traffic pool from their templates.
///
/// A car is the vehicle of the template's tuning (VehicleFactory) with an
/// AiCarController at the template's top speed, the driver
/// VehicleAIControlHigh with the template's ray geometry, an AITrafficCar
/// marker, a TrafficCarLook with one of the template's colours, and lamps
/// under "Lamps" ("Head0"…, "Tail0"…, LightLamp). The car and every object
/// below it are on layer "NPC" with tag "NPC". It is made inactive (a car
/// waiting in the pool) under `parent`, at the parent's origin.
class TrafficCarFactory {
public:
    /// Which driver a car gets: the city traffic's (VehicleAIControlHigh) or,
    /// on a route map, VehicleAIControl with its turn signals (AILights,
    /// yellow lamps "BlinkerFL"… under "Lamps", dark until they blink).
    enum class DriverKind { City, RouteMap };

    /// Builds a car of `carTemplate` in `scene`; `variant` picks its colour
    /// (colours in turn). Null with a logged error when the tuning is bad.
    static GameObject* Build(const TrafficCarTemplate& carTemplate, Scene& scene, Transform* parent,
                             int variant, std::string name, DriverKind driver = DriverKind::City);
    /// The same for content/<templatePath>.json.
    static GameObject* BuildFromContent(std::string_view templatePath, Scene& scene,
                                        Transform* parent, int variant, std::string name,
                                        DriverKind driver = DriverKind::City);
};
