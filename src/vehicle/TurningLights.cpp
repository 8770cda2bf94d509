#include "vehicle/TurningLights.h"

#include "hubs/HudEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/TurnLight.h"
#include "vehicle/detail/PointerListener.h"

void TurningLights::Start() {
    Graphic* element = UI_Element.Get();
    if (!element) return;
    rectT = element->rectTransform();
    auto& listener = citybus::vehicle::PointerListener::On(*element->gameObject());
    ObjectPtr<TurningLights> self(this);
    listener.onDown = [self](PointerEventData&) {
        if (self) self->PressEvent();
    };
    listener.onDrag = [self](PointerEventData& data) {
        if (self) self->DragEvent(data.delta.y);
    };
    listener.onUp = [self](PointerEventData& data) {
        if (self) self->ReleaseEvent(data.delta.y);
    };
}

void TurningLights::OnEnable() {
    connections_.Connect(HudEvents::OnTurnLightOffAction, this, &TurningLights::TurnLightOff);
}

void TurningLights::OnDisable() {
    connections_.DisconnectAll();
}

void TurningLights::PressEvent() {
    wheelBeingHeld = true;
}

void TurningLights::DragEvent(float verticalMovement) {
    if (!wheelBeingHeld) return;
    sign = verticalMovement > 0.0f ? 1 : (verticalMovement < 0.0f ? -1 : 0);
    TurnLight::TurnDirections direction;
    if (sign > 0 && wheelAngle == 0.0f) {
        wheelAngle = maximumAngle;
        direction = TurnLight::TurnDirections::RIGHT;
    } else if (sign < 0 && wheelAngle > 0.0f) {
        wheelAngle = 0.0f;
        direction = TurnLight::TurnDirections::RIGHT;
    } else if (sign > 0 && wheelAngle < 0.0f) {
        wheelAngle = 0.0f;
        direction = TurnLight::TurnDirections::LEFT;
    } else if (sign < 0 && wheelAngle == 0.0f) {
        wheelAngle = -maximumAngle;
        direction = TurnLight::TurnDirections::LEFT;
    } else {
        return;
    }
    ShowAngle();
    wheelBeingHeld = false;
    if (HudEvents* hud = HudEvents::GetInstance()) hud->TurnLightClicked(direction);
}

void TurningLights::ReleaseEvent(float verticalMovement) {
    DragEvent(verticalMovement);
    wheelBeingHeld = false;
}

void TurningLights::TurnLightOff() {
    wheelAngle = 0.0f;
    ShowAngle();
}

void TurningLights::ShowAngle() {
    if (Graphic* element = UI_Element.Get())
        element->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -wheelAngle));
}
