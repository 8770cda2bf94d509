#pragma once
#include "hubs/LightsTypes.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class RectTransform;
class Vehicle;

/// The headlight switch of the HUD: a click turns the current bus's lights
/// to their next setting (off, dipped, full); the knob and its state icon
/// follow `TruckEvents.OnLightsChangedAction` — the knob at 75° off, 0°
/// dipped, −75° full.
class LightsSwitch : public Component {
public:
    ObjectPtr<RectTransform> handle;
    ObjectPtr<GameObject> lightsOff;
    ObjectPtr<GameObject> lowBeam;
    ObjectPtr<GameObject> highBeam;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The click: the current bus's next light setting.
    void OnClick();
    /// Shows the current bus's setting.
    void Init();
    /// Handler of `TruckEvents.OnLightsChangedAction`.
    void SwitchLights(Vehicle* vehicle, LightsTypes type);

private:
    EventConnections connections_;
};
