#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "roads/OrvNode.h"

class BoxCollider;
class LightLamp;
class Vehicle;

/// A traffic-light head of the city cycle.
///
/// How it works: at creation it takes the colour of the approach it
/// controls from the navigation points near `connectionPosition` and shows
/// it; then it follows every announcement of the road manager's light cycle
/// (`OnChangeLights`, subscribed while enabled), so it keeps in step with
/// the points AI cars obey. Every frame it counts towards its next
/// brightness refresh (lamps dim with the camera's distance) and cools down
/// a ticket it gave. When the player's bus enters its trigger volume while
/// it shows red, driving against the trigger's forward axis, the bus gets a
/// red-light ticket (`GameEvents::VehicleLightTicket`), at most one per 10 s.
class OrvLights : public Component {
public:
    using RoadLightColor = OrvNode::RoadLightColor;

    /// The lamps of each colour; the three lists have the same length.
    std::vector<ObjectPtr<LightLamp>> greenLights;
    std::vector<ObjectPtr<LightLamp>> yellowLights;
    std::vector<ObjectPtr<LightLamp>> redLights;
    /// The trigger volume on the road the bus crosses; its forward axis
    /// points against the traffic the head controls. A LightTrigger on its
    /// object hands every collider entering it to HandleTriggerEnter.
    ObjectPtr<BoxCollider> busTrigger;
    /// Camera distance of full brightness, metres.
    float minDist = 0.0f;
    /// Camera distance of minimum brightness, metres.
    float maxDist = 30.0f;
    /// Lamp brightness at `maxDist` and beyond.
    float minBrightness = 0.0f;
    /// Lamp brightness at `minDist` and nearer.
    float maxBrightness = 0.4f;
    /// How many nearby navigation points are searched for the first colour.
    int searchNearestPoints = 3;
    /// World point near the stop line of the approach this head controls.
    glm::vec3 connectionPosition{0.0f};
    /// Colour to show at the next switch.
    RoadLightColor nextColor = RoadLightColor::GREEN;
    /// Colour shown now.
    RoadLightColor currentColor = RoadLightColor::GREEN;
    /// Brightness refresh period, seconds.
    float mUpdateTime = 0.5f;
    /// Seconds since the last refresh (starts at a random point of the period).
    float mUpdateTimer = 0.0f;
    /// Seconds since the last ticket.
    float mTriggerTimer = 0.0f;
    /// A ticket was given less than 10 s ago.
    bool mIsTriggered = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Follows the light cycle: `toYellow` when green turns yellow.
    void ChangeLightTo(bool toYellow);
    /// A collider entered the trigger volume: gives the ticket when due.
    /// `busTrigger`'s LightTrigger calls it with the other collider's object.
    void HandleTriggerEnter(GameObject& other);
    /// Enables the lamps of `color` and disables the others.
    void Show(RoadLightColor color);
    /// Sets every lamp's brightness from the distance to the camera, metres.
    void RefreshBrightness(float cameraDistance);

    /// The bus a collider entering the trigger belongs to: the `Vehicle` on
    /// it or above it, null for anything else. Stands in for the game
    /// controller's current vehicle until that exists.
    static Vehicle* TicketedVehicle(GameObject& other);

private:
    void TakeColourFromRoad();

    EventConnections connections_;
};
