#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;

/// The turn signals of a route-map car: the driver (VehicleAIControl)
/// starts the left or right pair blinking when it changes lanes and stops
/// them when the change is over.
///
/// How it works: the four yellow lamps are scene objects below the car,
/// shown while lit; `BlinkLights` flips the set that blinks every 0.5 s
/// (a blink a second), starting half a second after the signal was set.
/// The red lamps are authored with the car and never switched here.
class AILights : public Component {
public:
    ObjectPtr<GameObject> yellowFL;
    ObjectPtr<GameObject> yellowFR;
    ObjectPtr<GameObject> yellowRL;
    ObjectPtr<GameObject> yellowRR;
    ObjectPtr<GameObject> redFL;
    ObjectPtr<GameObject> redFR;
    ObjectPtr<GameObject> redRL;
    ObjectPtr<GameObject> redRR;

    /// The lamps blinking now.
    std::vector<ObjectPtr<GameObject>> _activeLights;
    /// The current blink phase: the set is lit.
    bool _isActive = false;

    /// Seconds between two flips of the phase.
    static constexpr float kBlinkHalfPeriod = 0.5f;

    void HandleOnTurnLeftStart();
    void HandleOnTurnRightStart();
    /// Stops blinking and hides all four yellow lamps.
    void HandleOnTurnEnd();
    Routine BlinkLights();

private:
    void StartBlinking(GameObject* front, GameObject* rear);
};
