/*
 * Shows the light setting with a turned knob and one of three icons. A click changes only the bus;
 * the display is redrawn by `SwitchLights`, called either by the lights event or by `Init` when
 * the component starts or is enabled.
 */
#include "vehicle/LightsSwitch.h"

#include "core/GameController.h"
#include "hubs/TruckEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/Vehicle.h"

void LightsSwitch::Start() {
    Init();
}

void LightsSwitch::OnEnable() {
    connections_.Connect(TruckEvents::OnLightsChangedAction, this, &LightsSwitch::SwitchLights);
    // The lights may have changed while the HUD was hidden.
    Init();
}

void LightsSwitch::OnDisable() {
    connections_.DisconnectAll();
}

void LightsSwitch::OnClick() {
    if (Vehicle* bus = GameController::CurrentVehicle()) bus->SwitchLights();
}

void LightsSwitch::Init() {
    const Vehicle* bus = GameController::CurrentVehicle();
    // Without a bus the switch shows off: the `lightsOff` icon, with the knob at 75°. The null
    // vehicle is fine because the handler ignores that argument.
    SwitchLights(nullptr, bus ? bus->lightsType : LightsTypes::NONE);
}

void LightsSwitch::SwitchLights(Vehicle*, LightsTypes type) {
    const auto show = [](const ObjectPtr<GameObject>& icon, bool shown) {
        if (GameObject* object = icon.Get()) object->SetActive(shown);
    };
    show(highBeam, type == LightsTypes::HIGH_BEAM);
    show(lowBeam, type == LightsTypes::LOW_BEAM);
    show(lightsOff, type == LightsTypes::NONE);
    // A setting other than full or dipped beam falls through to the off angle.
    const float angle = type == LightsTypes::HIGH_BEAM  ? -75.0f
                        : type == LightsTypes::LOW_BEAM ? 0.0f
                                                        : 75.0f;
    if (RectTransform* knob = handle.Get())
        knob->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
}
