/*
 * Turns generated vehicle and figure geometry into trees of scene objects, and poses a spawned bus
 * afterwards. Spawning a bus fills a struct with the transforms, materials, lights and flares that
 * the bus setters write to, along with the geometry data from which they read hinge angles and
 * wheel positions. The setters therefore need a struct filled by the spawn call. Each works out
 * its values afresh from its arguments, so they can be repeated and called in any order. Cars and
 * figures return just their top object.
 */
#include "demo/SampleVehicles.h"

#include "platform/math/Rotations.h"
#include "platform/render/FigureAnimator.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/view/BusView.h"

namespace {
// A null parent creates the object at the top of the scene.
GameObject* Create(const char* name, Transform* parent) {
    return parent ? GameObject::Create(name, *parent) : GameObject::Create(name);
}

}  // namespace

SampleBus SampleVehicles::SpawnBus(const BusStyle& style, Transform* parent) {
    SampleBus bus;
    bus.parts = BusGeometry::BuildBus(style);
    const BusParts& p = bus.parts;
    bus.root = Create("Bus", parent);
    // These are copies, so switching one bus's lamps leaves other buses alone. Rear and brake
    // lamps start from the same material but need separate copies, because `SetBusLights` changes
    // only the rear one.
    bus.bodyMaterial = MaterialLibrary::Copy("BusBody");
    bus.headLampMaterial = MaterialLibrary::Copy("HeadLamp");
    bus.rearLampMaterial = MaterialLibrary::Copy("RearLamp");
    bus.brakeLampMaterial = MaterialLibrary::Copy("RearLamp");
    GameObject* body =
        ModelParts::Part(bus.root->transform(), "Body", p.body,
                         {bus.bodyMaterial, MaterialLibrary::Get("Painted"),
                          MaterialLibrary::Get("Glass"), MaterialLibrary::Get("Display")},
                         glm::vec3(0.0f));
    bus.body = &body->transform();
    ModelParts::Part(*bus.body, "HeadLamps", p.headLamps, {bus.headLampMaterial}, glm::vec3(0));
    ModelParts::Part(*bus.body, "RearLamps", p.rearLamps, {bus.rearLampMaterial}, glm::vec3(0));
    ModelParts::Part(*bus.body, "BrakeLamps", p.brakeLamps, {bus.brakeLampMaterial}, glm::vec3(0));
    ModelParts::Part(*bus.body, "IndicatorsLeft", p.indicatorsLeft,
                     {MaterialLibrary::Copy("Indicator")}, glm::vec3(0));
    ModelParts::Part(*bus.body, "IndicatorsRight", p.indicatorsRight,
                     {MaterialLibrary::Copy("Indicator")}, glm::vec3(0));
    // Wheels hang on the root and not on the body, so they stay on the road when `SetBusKneel`
    // lowers and tilts the body.
    for (const glm::vec3& at : p.wheelPositions) {
        bus.wheels.push_back(&ModelParts::Part(bus.root->transform(), "Wheel", p.wheel,
                                               {MaterialLibrary::Get("Painted")}, at)
                                  ->transform());
    }
    // Each leaf has its origin at its hinge, so a plain yaw swings it open. The order must match
    // `parts.doorLeaves`, since `SetBusDoors` pairs the two by index.
    for (const BusDoorLeaf& leaf : p.doorLeaves) {
        GameObject* o = ModelParts::Part(
            *bus.body, "DoorLeaf", leaf.mesh,
            {MaterialLibrary::Get("Painted"), MaterialLibrary::Get("Glass")}, leaf.hinge);
        bus.doorLeaves.push_back(&o->transform());
    }
    GameObject* platform = ModelParts::Part(*bus.body, "Platform", p.platform,
                                            {MaterialLibrary::Get("Painted")}, p.platformHinge);
    bus.platform = &platform->transform();
    bus.platform->SetLocalRotation(Rotations::Euler(0, 0, p.platformStowedRollDegrees));
    GameObject* wheel =
        ModelParts::Part(*bus.body, "SteeringWheel", p.steeringWheel,
                         {MaterialLibrary::Get("Painted")}, p.steeringWheelPosition);
    // This tilt is the wheel's entire local rotation. Code that steers it has to combine the turn
    // with these 50 degrees, or the wheel loses its slant.
    wheel->transform().SetLocalRotation(Rotations::Euler(50.0f, 0, 0));
    bus.steeringWheel = &wheel->transform();
    GameObject* driver = FigureGeometry::Spawn(
        FigureGeometry::BuildFigure({1.75f, {0.82f, 0.64f, 0.5f, 1}, {0.3f, 0.45f, 0.6f, 1}}),
        MaterialLibrary::Get("Painted"), *bus.body);
    // The figure's origin goes 0.9 below the seat point: a seat at height 1.6 puts it at 0.7.
    driver->transform().SetLocalPosition(p.driverSeatPosition - glm::vec3(0, 0.9f, 0));
    driver->AddComponent<FigureAnimator>()->pose = FigureAnimator::Pose::Sit;
    GameObject* eye = GameObject::Create("CabEye", *bus.body);
    eye->transform().SetLocalPosition(p.cabEyePosition);
    bus.cabEye = &eye->transform();
    for (const glm::vec3& at : p.headlightPositions) {
        bus.headlights.push_back(BusView::AddHeadlight(*bus.body, at));
        // The flare sits 0.05 in front of the lamp position along +z.
        bus.headFlares.push_back(ModelParts::Flare(*bus.body, "Flare", at + glm::vec3(0, 0, 0.05f),
                                                   {1.0f, 0.95f, 0.85f, 1}, 1.4f, false));
    }
    for (const glm::vec3& at : p.rearLightPositions) {
        bus.rearFlares.push_back(
            ModelParts::Flare(*bus.body, "Flare", at, {1.0f, 0.1f, 0.05f, 1}, 0.8f, true));
    }
    // Only the body casts a shadow; what hangs on it or sits inside adds nothing visible.
    for (MeshRenderer* r : bus.root->GetComponentsInChildren<MeshRenderer>())
        r->castShadows = false;
    // Must follow the loop, which also switched the body's shadow off. Parts added after the loop
    // would keep their own shadow setting.
    body->GetComponent<MeshRenderer>()->castShadows = true;
    return bus;
}

// `mode` is not clamped, so pass 0, 1 or 2: a 3 would give high-beam intensity with the low-beam
// range. Spawning does not call this, so set a mode once to bring lamps, spots and flares into
// step.
void SampleVehicles::SetBusLights(SampleBus& bus, int mode) {
    bus.headLampMaterial->SetFloat("_LightSwitch", static_cast<float>(mode));
    // Rear lamps have a single lit level, the same for low and high beam.
    bus.rearLampMaterial->SetFloat("_LightSwitch", mode > 0 ? 2.0f : 0.0f);
    for (Light* light : bus.headlights) {
        light->intensity = mode == 0 ? 0.0f : mode == 1 ? 3.0f : 5.0f;
        light->range = mode == 2 ? 70.0f : 45.0f;
    }
    for (LensFlare* f : bus.headFlares)
        f->brightness = mode == 0 ? 0.0f : mode == 1 ? 0.7f : 1.2f;
    for (LensFlare* f : bus.rearFlares)
        f->brightness = mode == 0 ? 0.0f : 0.35f;
}

// `open` is clamped and scales each leaf's full yaw: 0.5 with an opening angle of 90 gives 45
// degrees, measured from closed and not from the current pose.
void SampleVehicles::SetBusDoors(SampleBus& bus, float open, bool platformOut) {
    const float t = glm::clamp(open, 0.0f, 1.0f);
    for (std::size_t i = 0; i < bus.doorLeaves.size() && i < bus.parts.doorLeaves.size(); ++i) {
        bus.doorLeaves[i]->SetLocalRotation(
            Rotations::Euler(0, bus.parts.doorLeaves[i].openYawDegrees * t, 0));
    }
    // The platform does not follow `open`; it jumps between its stowed and deployed roll.
    const float roll =
        platformOut ? bus.parts.platformDeployedRollDegrees : bus.parts.platformStowedRollDegrees;
    bus.platform->SetLocalRotation(Rotations::Euler(0, 0, roll));
}

// Half the drop comes from lowering the body and half from rolling it about its centre line, so
// the +x side sinks by `metres` while the other keeps its height. With the front right wheel at x
// = 1 and 0.1 m, the roll is about 2.9 degrees: +x falls 0.05 + 0.05, −x falls 0.05 and rises
// 0.05. This needs at least two wheel positions, the second with a positive x. Zero restores the
// level pose.
void SampleVehicles::SetBusKneel(SampleBus& bus, float metres) {
    const float tilt = glm::degrees(std::atan2(metres, bus.parts.wheelPositions[1].x * 2.0f));
    bus.body->SetLocalPosition(glm::vec3(0, -metres * 0.5f, 0));
    bus.body->SetLocalRotation(Rotations::Euler(0, 0, -tilt));
}

GameObject* SampleVehicles::SpawnCar(const CarStyle& style, Transform* parent) {
    const CarParts car = CarGeometry::BuildCar(style);
    GameObject* root = Create("Car", parent);
    // Cars use the library's materials directly, not copies, so a change to one of these materials
    // shows on every car using it.
    ModelParts::Part(root->transform(), "Body", car.body,
                     {MaterialLibrary::Get("CarPaint"), MaterialLibrary::Get("Glass"),
                      MaterialLibrary::Get("CarLamp")},
                     glm::vec3(0));
    for (const glm::vec3& at : car.wheelPositions) {
        ModelParts::Part(root->transform(), "Wheel", car.wheel, {MaterialLibrary::Get("Painted")},
                         at)
            ->GetComponent<MeshRenderer>()
            ->castShadows = false;
    }
    // Car lamps are flares alone, without light sources, and their brightness is fixed here.
    for (const glm::vec3& at : car.headlightPositions)
        ModelParts::Flare(root->transform(), "Flare", at, {1.0f, 0.95f, 0.85f, 1}, 1.0f, false);
    for (const glm::vec3& at : car.rearLightPositions)
        ModelParts::Flare(root->transform(), "Flare", at, {1.0f, 0.1f, 0.05f, 1}, 0.6f, true);
    return root;
}

GameObject* SampleVehicles::SpawnFigure(const FigureStyle& style, Transform* parent) {
    const FigureParts parts = FigureGeometry::BuildFigure(style);
    GameObject* holder = Create("Passenger", parent);
    // The animator sits on this child, not on the returned holder, so callers must look below the
    // holder to change the pose.
    GameObject* figure =
        FigureGeometry::Spawn(parts, MaterialLibrary::Get("Painted"), holder->transform());
    figure->AddComponent<FigureAnimator>();
    // Shadows depend on the object name "Body" given by the figure generator; if that name
    // changes, the figure casts none.
    for (MeshRenderer* r : figure->GetComponentsInChildren<MeshRenderer>())
        r->castShadows = r->gameObject()->name == "Body";
    return holder;
}
