#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class TrafficLight;

/// Two opposed sets of level-mode traffic lights that swap every
/// `lightTimer` seconds (timed routine LightTimer), each swap begun by a
/// second of yellow. Starts before its first frame and again on Init.
class LightController : public Component {
public:
    /// The two opposed phases: set 1 starts red, set 2 green.
    std::vector<ObjectPtr<TrafficLight>> lightSet1;
    std::vector<ObjectPtr<TrafficLight>> lightSet2;
    /// Seconds between switches.
    float lightTimer = 5.0f;

    void Start() override;
    /// Restarts the cycle: set 1 red, set 2 green, the timer from zero.
    void Init();
    Routine LightTimer();
};
