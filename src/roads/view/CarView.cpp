/*
 * Builds a car's visible model and keeps it in step with the physics. Start derives a CarStyle
 * from the colliders, wheels and TrafficCarLook, builds the meshes once and hangs shell, wheels
 * and lamps under a "View" child. FixedUpdate feeds the car's transform to steps_; LateUpdate gets
 * the pose to draw from it, moves the view there and has ShowWheels roll and steer the wheel
 * models. Positions measured in the car's frame are used as view-local ones, so both must share
 * axes and origin.
 */
#include "roads/view/CarView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/math/Rotations.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelParts.h"
#include "platform/render/NightLamp.h"
#include "platform/runtime/GameObject.h"
#include "platform/vehicle/Wheel.h"
#include "roads/TrafficCarLook.h"

namespace {

/// The body's extent in the car's frame, from its solid boxes.
struct Extent {
    // Starts inside out, so the first Add sets both corners and Empty can tell that no box was
    // added.
    glm::vec3 min{std::numeric_limits<float>::infinity()};
    glm::vec3 max{-std::numeric_limits<float>::infinity()};
    void Add(const glm::vec3& centre, const glm::vec3& size) {
        min = glm::min(min, centre - size * 0.5f);
        max = glm::max(max, centre + size * 0.5f);
    }
    bool Empty() const { return min.x > max.x; }
};

// Merges the car's own box with those directly under "Colliders", leaving out triggers because
// they are not solid. A child box counts by its local position and collider centre alone, so it is
// expected to be unrotated and unscaled.
Extent BodyOf(const GameObject& car) {
    Extent body;
    if (const BoxCollider* own = car.GetComponent<BoxCollider>(); own && !own->IsTrigger())
        body.Add(own->Center(), own->Size());
    if (const Transform* colliders = car.transform().Find("Colliders")) {
        for (int i = 0; i < colliders->ChildCount(); ++i) {
            const Transform* box = colliders->GetChild(i);
            const BoxCollider* collider = box->gameObject()->GetComponent<BoxCollider>();
            if (!collider || collider->IsTrigger()) continue;
            body.Add(box->LocalPosition() + collider->Center(), collider->Size());
        }
    }
    return body;
}

LensFlare* Lamp(Transform& parent, const glm::vec3& at, const glm::vec4& color, float size,
                bool rear) {
    LensFlare* flare =
        ModelParts::Flare(parent, rear ? "TailLamp" : "HeadLamp", at, color, size, rear);
    flare->gameObject()->AddComponent<NightLamp>()->flareBrightness = rear ? 0.4f : 0.6f;
    return flare;
}

}  // namespace

// The first match wins and the search is case-sensitive: "taxi_van" becomes a Van, and a name with
// none of these words a Sedan.
CarShape CarView::ShapeForModel(std::string_view model) {
    if (model.find("van") != std::string_view::npos) return CarShape::Van;
    if (model.find("taxi") != std::string_view::npos) return CarShape::Taxi;
    if (model.find("compact") != std::string_view::npos ||
        model.find("hatch") != std::string_view::npos)
        return CarShape::Hatchback;
    return CarShape::Sedan;
}

CarStyle CarView::StyleFor(const GameObject& car) {
    CarStyle style;
    const TrafficCarLook* look = car.GetComponent<TrafficCarLook>();
    style.shape = ShapeForModel(look ? look->model : std::string_view("sedan"));
    if (look) {
        style.bodyColor = glm::vec4(look->bodyColour, 1.0f);
    } else {
        style.bodyColor =
            CarGeometry::PaletteColor(static_cast<int>(std::hash<std::string>{}(car.name) % 97u));
    }
    const Extent body = BodyOf(car);
    if (!body.Empty()) {
        style.lengthMetres = body.max.z - body.min.z;
        style.widthMetres = body.max.x - body.min.x;
        // Measured from the car's origin up to the roof, not from the lowest box: a box centred at
        // y 0.9 and 1.2 high gives 1.5.
        style.heightMetres = std::max(body.max.y, 1.0f);
    }
    float radius = 0.0f;
    for (const Wheel* wheel : car.GetComponentsInChildren<Wheel>(true))
        radius = std::max(radius, wheel->radius);
    // Without a positive radius the CarStyle default stays, which matters because ShowWheels
    // divides by it.
    if (radius > 0.0f) style.wheelRadiusMetres = radius;
    return style;
}

void CarView::Start() {
    const CarStyle style = StyleFor(*gameObject());
    wheelRadius_ = style.wheelRadiusMetres;
    const CarParts parts = CarGeometry::BuildCar(style);
    GameObject* view = GameObject::Create("View", transform());
    view->layer = gameObject()->layer;
    view_ = view;
    const Extent body = BodyOf(*gameObject());
    // The model is shifted along z to the middle of the boxes, which need not be the car's origin:
    // boxes from −3 to 1 give −1.
    const float middle = body.Empty() ? 0.0f : (body.min.z + body.max.z) * 0.5f;
    GameObject* shell = GameObject::Create("Body", view->transform());
    shell->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, middle));
    auto* r = shell->AddComponent<MeshRenderer>();
    r->SetMesh(parts.body);
    r->SetSharedMaterials({MaterialLibrary::Get("CarPaint"), MaterialLibrary::Get("Glass"),
                           MaterialLibrary::Get("CarLamp")});
    const std::vector<Wheel*> physical = GetComponentsInChildren<Wheel>(true);
    // Physics wheels, if there are any, decide the number and places of the wheel models. Their
    // rest is already in the car's frame, so only the model's own positions need the shift by
    // middle.
    const std::size_t count = physical.empty() ? parts.wheelPositions.size() : physical.size();
    for (std::size_t i = 0; i < count; ++i) {
        WheelPart part;
        if (!physical.empty()) {
            part.wheel = physical[i];
            part.rest = transform().InverseTransformPoint(physical[i]->transform().Position());
        } else {
            part.rest = parts.wheelPositions[i] + glm::vec3(0.0f, 0.0f, middle);
        }
        GameObject* wheel = GameObject::Create("Wheel", view->transform());
        wheel->transform().SetLocalPosition(part.rest);
        auto* w = wheel->AddComponent<MeshRenderer>();
        w->SetMesh(parts.wheel);
        w->SetSharedMaterial(MaterialLibrary::Get("Painted"));
        w->castShadows = false;
        part.model = &wheel->transform();
        wheels_.push_back(part);
    }
    for (const glm::vec3& at : parts.headlightPositions)
        Lamp(view->transform(), at + glm::vec3(0, 0, middle), {1.0f, 0.95f, 0.85f, 1}, 1.0f, false);
    for (const glm::vec3& at : parts.rearLightPositions)
        Lamp(view->transform(), at + glm::vec3(0, 0, middle), {1.0f, 0.1f, 0.05f, 1}, 0.6f, true);
    // Otherwise the first ShowWheels would measure the distance driven from the world origin.
    lastPosition_ = transform().Position();
    steps_.Reset();
}

void CarView::FixedUpdate() {
    steps_.BeforeStep(transform());
}

void CarView::ShowWheels() {
    const glm::vec3 position = transform().Position();
    // Only movement along the car's forward axis turns the wheels, and reversing turns them back.
    // With a radius of 0.32, driving 0.32 m adds one radian, about 57.3 degrees; from 170 that
    // makes 227.3, which the remainder wraps to −132.7.
    const float driven = glm::dot(position - lastPosition_, transform().Forward());
    lastPosition_ = position;
    // A car that jumped (taken from the pool, put at a spawn point) does
    // not spin its wheels for it.
    if (std::fabs(driven) < 5.0f)
        spinDegrees_ = std::remainder(spinDegrees_ + glm::degrees(driven / wheelRadius_), 360.0f);
    for (const WheelPart& part : wheels_) {
        const Wheel* wheel = part.wheel.Get();
        glm::vec3 at = part.rest;
        float steer = 0.0f;
        if (wheel) {
            // Where the suspension holds it; the physics' own spin is not
            // kept while the car moves itself.
            at = transform().InverseTransformPoint(wheel->transform().Position());
            steer = wheel->steerable ? wheel->SteerAngle() : 0.0f;
        }
        part.model->SetLocalPosition(at);
        // The right-hand factor applies first: the wheel rolls about its own axle and is then
        // steered. Swapped, a steered wheel would wobble about the car's axis.
        part.model->SetLocalRotation(Rotations::Euler(0.0f, steer, 0.0f) *
                                     Rotations::Euler(spinDegrees_, 0.0f, 0.0f));
    }
}

void CarView::LateUpdate() {
    GameObject* view = view_.Get();
    // The wheel models are raw pointers to objects under the view, so ShowWheels must not run once
    // it is gone.
    if (!view) return;
    glm::vec3 position;
    glm::quat rotation;
    steps_.DrawnPose(transform(), position, rotation);
    view->transform().SetPositionAndRotation(position, rotation);
    ShowWheels();
}
