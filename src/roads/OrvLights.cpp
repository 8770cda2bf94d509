/*
 * Runs one traffic-light head as a small state machine whose state is `nextColor`, the colour due
 * next. Awake seeds it from the road network, and ChangeLightTo moves it on at the announcements
 * of the light cycle, with Show switching the lamps. Update handles what depends on time: the
 * dimming and the ticket cooldown. HandleTriggerEnter judges by `currentColor`, so a switch has to
 * set both colours together with the lamps.
 */
#include "roads/OrvLights.h"

#include <algorithm>

#include "hubs/GameEvents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "roads/LightLamp.h"
#include "roads/OrvRoadManager.h"
#include "roads/detail/RoadMath.h"
#include "roads/detail/TrafficHooks.h"
#include "vehicle/Vehicle.h"

namespace {
/// A ticketed bus is not ticketed again for this long, seconds.
constexpr float kTicketCooldownSeconds = 10.0f;

void SetLamps(const std::vector<ObjectPtr<LightLamp>>& lamps, bool lit) {
    for (const ObjectPtr<LightLamp>& lamp : lamps) {
        if (lamp) lamp->SetEnabled(lit);
    }
}
}  // namespace

// The authored `nextColor` is the first colour when the road offers none. The switch shows that
// colour and steps `nextColor` on, so a head starting on GREEN already waits for YELLOW.
void OrvLights::Awake() {
    // A random start spreads the refreshes of many heads over different frames.
    mUpdateTimer = Random::Range(0.0f, mUpdateTime);
    TakeColourFromRoad();
    switch (nextColor) {
        case RoadLightColor::YELLOW:
            Show(RoadLightColor::YELLOW);
            nextColor = RoadLightColor::RED;
            currentColor = RoadLightColor::YELLOW;
            break;
        case RoadLightColor::GREEN:
            Show(RoadLightColor::GREEN);
            nextColor = RoadLightColor::YELLOW;
            currentColor = RoadLightColor::GREEN;
            break;
        case RoadLightColor::RED:
            Show(RoadLightColor::RED);
            nextColor = RoadLightColor::GREEN;
            currentColor = RoadLightColor::RED;
            break;
    }
}

void OrvLights::TakeColourFromRoad() {
    const OrvRoadManager* roads = OrvRoadManager::GetInstance();
    if (!roads) return;
    for (int point : roads->GetNearestPoint(connectionPosition, searchNearestPoints, true)) {
        if (roads->Point(point).hasLights) {
            nextColor = roads->Point(point).lightColor;
            return;
        }
    }
}

void OrvLights::OnEnable() {
    connections_.Connect(OrvRoadManager::OnChangeLights, this, &OrvLights::ChangeLightTo);
}

void OrvLights::OnDisable() {
    connections_.DisconnectAll();
}

void OrvLights::Update() {
    mUpdateTimer += Time::DeltaTime();
    if (mUpdateTimer > mUpdateTime) {
        mUpdateTimer = 0.0f;
        // The camera is looked up once and kept: every head asks for it.
        if (const Transform* camera = TrafficDetail::MainCamera()) {
            RefreshBrightness(RoadMath::Distance(transform().Position(), camera->Position()));
        }
    }
    // The timer runs only during a cooldown and is zeroed at its end, so the next ticket starts
    // from 0.
    if (mIsTriggered) {
        mTriggerTimer += Time::DeltaTime();
        if (mTriggerTimer > kTicketCooldownSeconds) {
            mTriggerTimer = 0.0f;
            mIsTriggered = false;
        }
    }
}

// A green head goes to YELLOW on `true` and to RED on `false`. A red head has GREEN next, so
// `true` keeps it RED while the other axis is yellow, and `false` turns it GREEN. YELLOW is tested
// first because `toYellow` is also true for the green head.
void OrvLights::ChangeLightTo(bool toYellow) {
    if (nextColor == RoadLightColor::YELLOW) {
        Show(RoadLightColor::YELLOW);
        nextColor = RoadLightColor::RED;
        currentColor = RoadLightColor::YELLOW;
    } else if (toYellow || nextColor == RoadLightColor::RED) {
        Show(RoadLightColor::RED);
        nextColor = RoadLightColor::GREEN;
        currentColor = RoadLightColor::RED;
    } else {
        Show(RoadLightColor::GREEN);
        nextColor = RoadLightColor::YELLOW;
        currentColor = RoadLightColor::GREEN;
    }
}

void OrvLights::Show(RoadLightColor color) {
    SetLamps(greenLights, color == RoadLightColor::GREEN);
    SetLamps(yellowLights, color == RoadLightColor::YELLOW);
    SetLamps(redLights, color == RoadLightColor::RED);
}

// With the default fields, 15 m gives t = 0.5 and brightness 0.2, while 45 m gives t = -0.5,
// clamped to 0. The clamp needs `minBrightness` no greater than `maxBrightness`.
void OrvLights::RefreshBrightness(float cameraDistance) {
    float brightness;
    if (maxDist > minDist) {
        const float t = 1.0f - (cameraDistance - minDist) / (maxDist - minDist);
        brightness = std::clamp(minBrightness + (maxBrightness - minBrightness) * t, minBrightness,
                                maxBrightness);
    } else {
        // Without a range to fade over, the division is avoided and brightness switches at
        // `minDist`.
        brightness = cameraDistance <= minDist ? maxBrightness : minBrightness;
    }
    for (std::size_t i = 0; i < greenLights.size(); ++i) {
        for (const auto* lamps : {&greenLights, &yellowLights, &redLights}) {
            if (i < lamps->size() && (*lamps)[i]) (*lamps)[i]->brightness = brightness;
        }
    }
}

void OrvLights::HandleTriggerEnter(GameObject& other) {
    if (mIsTriggered) return;
    Vehicle* vehicle = TicketedVehicle(other);
    if (!vehicle || currentColor != RoadLightColor::RED || !busTrigger) return;
    const glm::vec3 against = busTrigger->transform().Forward();
    // A negative dot product means the headings are more than 90 degrees apart, so the bus drives
    // against the trigger's axis.
    if (glm::dot(against, vehicle->transform().Forward()) >= 0.0f) return;
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleLightTicket(vehicle);
    mIsTriggered = true;
}

Vehicle* OrvLights::TicketedVehicle(GameObject& other) {
    return other.GetComponentInParent<Vehicle>();
}
