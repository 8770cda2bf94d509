#include "roads/detail/TrafficHooks.h"

#include <cstdint>

#include "core/GameController.h"
#include "core/ProjectSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/detail/GameHooks.h"
#include "vehicle/Vehicle.h"

namespace TrafficDetail {

namespace {

/// One cached lookup. A target once found is kept while it exists and is
/// active. Finding none is remembered until components come or go (a bus
/// or camera being made), so a city without a game controller does not
/// search its every object each step.
template <class T>
struct CachedLookup {
    ObjectPtr<T> value;
    const Engine* missingIn = nullptr;
    std::size_t missingComponents = 0;

    template <class Search>
    T* Get(Search search) {
        T* found = value.Get();
        if (found && Active(*found)) return found;
        const Engine* engine = &Engine::Current();
        const std::size_t components = engine->ComponentCount();
        if (missingIn == engine && missingComponents == components) return nullptr;
        value = search();
        found = value.Get();
        missingIn = found ? nullptr : engine;
        missingComponents = components;
        return found;
    }

    static bool Active(const Transform& t) { return t.gameObject()->ActiveInHierarchy(); }
    static bool Active(const Component& c) { return c.IsActiveAndEnabled(); }
};

CachedLookup<Transform> cameraCache;
CachedLookup<Vehicle> busCache;
CachedLookup<GameController> gameCache;

}  // namespace

Transform* MainCamera() {
    return cameraCache.Get([] { return RoadDetail::MainCameraTransform(); });
}

glm::vec3 BusView::Position() const {
    if (body) return body->Position();
    return transform ? transform->Position() : glm::vec3(0.0f);
}

glm::vec3 BusView::Velocity() const {
    return body ? body->Velocity() : glm::vec3(0.0f);
}

BusView CurrentBus() {
    // The game controller's bus when it has one, else the scene's bus.
    const GameController* game = gameCache.Get([] { return GameController::GetInstance(); });
    Vehicle* bus = game && game->currentVehicle
                       ? game->currentVehicle.Get()
                       : busCache.Get([] { return RoadDetail::CurrentVehicle(); });
    BusView view;
    if (!bus) return view;
    view.transform = &bus->transform();
    view.body = bus->GetComponent<Rigidbody>();
    if (!view.body) view.body = bus->GetComponentInChildren<Rigidbody>();
    return view;
}

void EnsureProjectLayers() {
    if (Layers::NameToLayer("NPC") < 0) ProjectSettings::Apply();
}

void ForgetCachedLookups() {
    cameraCache = {};
    busCache = {};
    gameCache = {};
}

namespace {

template <class Tagged>
bool TaggedOrBody(const GameObject& object, Tagged tagged) {
    if (tagged(object)) return true;
    const Rigidbody* body = object.GetComponentInParent<Rigidbody>();
    return body && tagged(*body->gameObject());
}

/// Restarts of a sweep past colliders it does not look for.
constexpr int kMaxSweepRestarts = 16;
/// How far past a passed collider a sweep restarts, metres.
constexpr float kSweepRestartGap = 1e-3f;

bool OverlapTouches(const glm::vec3& at, float radius,
                    const std::function<bool(const GameObject&)>& accept) {
    for (Collider* collider : Physics::OverlapSphere(at, radius, LayerMask::Everything(),
                                                     QueryTriggerInteraction::Ignore)) {
        if (accept(*collider->gameObject())) return true;
    }
    return false;
}

}  // namespace

bool HasVehicleTag(const GameObject& object) {
    return TaggedOrBody(object, [](const GameObject& o) {
        return o.CompareTag("Player") || o.CompareTag("Trailer") || o.CompareTag("Truck") ||
               o.CompareTag("NPC");
    });
}

bool HasTruckTag(const GameObject& object) {
    return TaggedOrBody(object, [](const GameObject& o) {
        return o.CompareTag("Trailer") || o.CompareTag("Truck");
    });
}

bool SweptSphereTouches(const glm::vec3& origin, float radius, const glm::vec3& direction,
                        float distance, const std::function<bool(const GameObject&)>& accept) {
    const float length = glm::length(direction);
    if (OverlapTouches(origin, radius, accept)) return true;
    if (length <= 0.0f || distance <= 0.0f) return false;
    const glm::vec3 unit = direction / length;
    float travelled = 0.0f;
    for (int restart = 0; restart < kMaxSweepRestarts && travelled < distance; ++restart) {
        const glm::vec3 from = origin + unit * travelled;
        RaycastHit hit;
        if (!Physics::SphereCast(from, radius, unit, hit, distance - travelled,
                                 LayerMask::Everything(), QueryTriggerInteraction::Ignore))
            return false;
        if (accept(*hit.collider->gameObject())) return true;
        // Start again just past the collider in the way; what overlaps the
        // new start is skipped by the cast, so look at it first.
        travelled += hit.distance + kSweepRestartGap;
        if (travelled < distance && OverlapTouches(origin + unit * travelled, radius, accept))
            return true;
    }
    return false;
}

}  // namespace TrafficDetail
