#include "vehicle/Pedal.h"

#include "hubs/HudEvents.h"

void Pedal::OnPointerDown(PointerEventData&) {
    PedalPressed();
}

void Pedal::OnPointerUp(PointerEventData&) {
    PedalReleased();
}

void Pedal::PedalPressed() {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->PedalPressed(type);
}

void Pedal::PedalReleased() {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->PedalReleased(type);
}

void Pedal::SteerChanged(int value) {
    if (HudEvents* hud = HudEvents::GetInstance()) hud->SteerChanged(value);
}
