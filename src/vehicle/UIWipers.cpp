#include "vehicle/UIWipers.h"

#include "core/GameController.h"
#include "hubs/HudEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/detail/PointerListener.h"

void UIWipers::Start() {
    Graphic* element = UI_Element.Get();
    if (!element) return;
    rectT = element->rectTransform();
    auto& listener = citybus::vehicle::PointerListener::On(*element->gameObject());
    ObjectPtr<UIWipers> self(this);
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

void UIWipers::OnEnable() {
    connections_.Connect(HudEvents::OnTurnOnWipersAction, this, &UIWipers::WipersOn);
    connections_.Connect(HudEvents::OnTurnOffWipersAction, this, &UIWipers::WipersOff);
}

void UIWipers::OnDisable() {
    connections_.DisconnectAll();
}

void UIWipers::PressEvent() {
    wheelBeingHeld = true;
}

void UIWipers::DragEvent(float verticalMovement) {
    if (!wheelBeingHeld) return;
    sign = verticalMovement > 0.0f ? 1 : (verticalMovement < 0.0f ? -1 : 0);
    if (changeSide) sign = -sign;
    HudEvents* hud = HudEvents::GetInstance();
    if (sign > 0 && wheelAngle == 0.0f) {
        wheelAngle = maximumAngle;
        ShowAngle();
        wheelBeingHeld = false;
        if (hud) hud->TurnOnWipers();
    } else if (sign < 0 && wheelAngle > 0.0f) {
        wheelAngle = 0.0f;
        ShowAngle();
        wheelBeingHeld = false;
        if (hud) hud->TurnOffWipers();
    }
}

void UIWipers::ReleaseEvent(float verticalMovement) {
    DragEvent(verticalMovement);
    wheelBeingHeld = false;
}

void UIWipers::WipersOn() {
    // The key switches them too: the lever shows it.
    wheelAngle = maximumAngle;
    ShowAngle();
    if (GameController* game = GameController::GetInstance())
        game->VehicleWipersTunrOn(GameController::CurrentVehicle());
}

void UIWipers::WipersOff() {
    wheelAngle = 0.0f;
    ShowAngle();
    if (GameController* game = GameController::GetInstance())
        game->VehicleWipersTunrOff(GameController::CurrentVehicle());
}

void UIWipers::ShowAngle() {
    if (Graphic* element = UI_Element.Get())
        element->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -wheelAngle));
}
