#pragma once
#include <memory>
#include <vector>

#include "platform/render/FigureGeometry.h"
#include "vehicle/view/BusGeometry.h"
#include "vehicle/view/CarGeometry.h"

class GameObject;
class LensFlare;
class Light;
class Material;
class Transform;

/// A bus put together from BusParts as scene objects: the body (which
/// kneels), wheels, door leaves on hinges, the platform, the steering wheel,
/// the driver, lamps with their own materials, headlight spots and flares.
struct SampleBus {
    GameObject* root = nullptr;
    Transform* body = nullptr;
    /// Front left, front right, rear left, rear right.
    std::vector<Transform*> wheels;
    std::vector<Transform*> doorLeaves;
    Transform* platform = nullptr;
    Transform* steeringWheel = nullptr;
    Transform* cabEye = nullptr;
    std::shared_ptr<Material> bodyMaterial;
    std::shared_ptr<Material> headLampMaterial;
    std::shared_ptr<Material> rearLampMaterial;
    std::shared_ptr<Material> brakeLampMaterial;
    std::vector<Light*> headlights;
    std::vector<LensFlare*> headFlares;
    std::vector<LensFlare*> rearFlares;
    BusParts parts;
};

/// Scene objects for the sample vehicles and passengers (the demo, the
/// benchmarks), built from the generators.
class SampleVehicles {
public:
    static SampleBus SpawnBus(const BusStyle& style, Transform* parent = nullptr);
    /// Headlights: 0 off, 1 low beam, 2 high beam (lamp materials' "_LightSwitch",
    /// spots and flares); rear lamps follow.
    static void SetBusLights(SampleBus& bus, int mode);
    /// Doors from closed (0) to open (1), the platform with them.
    static void SetBusDoors(SampleBus& bus, float open, bool platformOut);
    /// Lowers the body on the door side by `metres` (kneeling).
    static void SetBusKneel(SampleBus& bus, float metres);

    static GameObject* SpawnCar(const CarStyle& style, Transform* parent = nullptr);
    static GameObject* SpawnFigure(const FigureStyle& style, Transform* parent = nullptr);
};
