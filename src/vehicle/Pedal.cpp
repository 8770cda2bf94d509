#include "vehicle/Pedal.h"

#include "hubs/HudEvents.h"
#include "vehicle/Controllers.h"

void Pedal::OnPointerDown(PointerEventData&) {
    PedalPressed();
}

void Pedal::OnPointerUp(PointerEventData&) {
    PedalReleased();
}

void Pedal::PedalPressed() {
    // The on-screen throttle is the HUD's: it starts a level waiting for it,
    // as `Controllers::setThrottle` does.
    if (type == PedalTypes::THROTTLE) Controllers::StartOnThrottle();
    if (HudEvents* hud = HudEvents::GetInstance()) hud->PedalPressed(type);
}

void Pedal::PedalReleased() {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->PedalReleased(type);
}

void Pedal::SteerChanged(int value) {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->SteerChanged(value);
}
