#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class BusStop;
class GameObject;

/// Draws a stop of a line: a glass shelter with a bench and the round stop
/// sign on the pavement at all times, and, while the stop is shown (its bay
/// object active), the bay marked on the road between the marking's pieces:
/// a yellow box from the "Top" piece (where the bus enters) to the
/// "Bottom" piece with "BUS STOP" written in it, readable on arrival, and a
/// bar across each end, over an amber fill that shows from far down the
/// road; and a glowing marker, an arrowhead turning above where the bus is
/// to stand (the bay's trigger), seen from a distance over the traffic. A
/// terminal gets its sign and bay, no shelter.
///
/// How it works: on the BusStop's object (the city scene adds it). The
/// shelter and sign are made when it wakes, so the city scene can merge
/// them with the other stops' (StaticBatching); the bay marking, made
/// before the first frame, hangs below the stop's bay object, so it shows
/// and hides with it; when the pieces move (the bay fitted to another bus
/// model) the marking is made again. It reads the stop and never changes
/// it.
class StopBayView : public Component {
public:
    /// Width of the marked bay across the road, metres.
    static constexpr float kBayWidthMetres = 3.0f;
    /// The shelter stands this far behind the kerb (its middle), metres: on
    /// the pavement, round the waiting passengers.
    static constexpr float kShelterSetbackMetres = 2.5f;
    /// The marker's tip above the road, its size and how fast it turns
    /// (metres, degrees per second).
    static constexpr float kMarkerTipMetres = 4.3f;
    static constexpr float kMarkerRadiusMetres = 1.0f;
    static constexpr float kMarkerLengthMetres = 1.6f;
    static constexpr float kMarkerTurnDegreesPerSecond = 90.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void BuildStreetFurniture(const BusStop& stop);
    void BuildMarking();
    void BuildMarker(GameObject& bay);
    glm::vec2 PieceSpan() const;

    ObjectPtr<BusStop> stop_;
    ObjectPtr<GameObject> top_;
    ObjectPtr<GameObject> bottom_;
    GameObject* marking_ = nullptr;
    GameObject* marker_ = nullptr;
    float markerYaw_ = 0.0f;
    glm::vec2 markedSpan_{0.0f};
};
