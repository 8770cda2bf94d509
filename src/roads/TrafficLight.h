#pragma once
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// One signal of the level mode's light system, with two heads.
///
/// How it works: its LightController switches it; a switch shows yellow at
/// once and, a second later (timed routine MakeRedLight or MakeGreenLight),
/// red or green. While red, the `colliders` objects are active and block
/// the lane.
class TrafficLight : public Component {
public:
    /// Colours of this light system (a different order from the city's).
    enum class LightColors { RED = 0, GREEN = 1, YELLOW = 2 };

    /// Lamps of the first head: index 0 red, 1 yellow, 2 green.
    std::vector<ObjectPtr<GameObject>> lights1;
    /// Lamps of the second head, in the same order.
    std::vector<ObjectPtr<GameObject>> lights2;
    LightColors currentLight = LightColors::RED;
    /// Objects that block the lane while red.
    std::vector<ObjectPtr<GameObject>> colliders;

    /// Shows `color`. Red and green also set `currentLight` and switch the
    /// colliders; yellow changes only the lamps.
    void SwitchLight(LightColors color);
    /// `currentLight` = color, then SwitchLight(color).
    void Init(LightColors color);
    /// Yellow now, then red (when not red) or green a second later.
    void ChangeLight();

    Routine MakeRedLight();
    Routine MakeGreenLight();

private:
    void SetLamp(int index, bool lit);
};
