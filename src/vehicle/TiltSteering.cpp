/*
 * Keeps one steering value, `tilt`, from pointer presses along a track, and shows it as a marker.
 * The pointer callbacks set `tilt` and `held`; Update() levels a released gauge, passes the value
 * to the current bus's controller and places the marker. When the gauge is idle the flow turns
 * round, and the marker shows the controller's own steering.
 */
#include "vehicle/TiltSteering.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/input/Input.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Vehicle.h"
#include "vehicle/detail/PointerListener.h"

namespace {

// Looked up anew on each update, so a change of bus needs no notice here.
MobileCarController* CurrentController() {
    Vehicle* bus = GameController::CurrentVehicle();
    return bus ? bus->vehicleCtrl.Get() : nullptr;
}

}  // namespace

void TiltSteering::Start() {
    Graphic* surface = track.Get();
    if (!surface) return;
    auto& listener = citybus::vehicle::PointerListener::On(*surface->gameObject());
    ObjectPtr<TiltSteering> self(this);
    listener.onDown = [self](PointerEventData& data) {
        if (self) self->PressEvent(data.position.x);
    };
    listener.onDrag = [self](PointerEventData& data) {
        if (self) self->DragEvent(data.position.x);
    };
    listener.onUp = [self](PointerEventData&) {
        if (self) self->ReleaseEvent();
    };
}

float TiltSteering::TiltAt(float pointerX) const {
    const Graphic* surface = track.Get();
    if (!surface) return 0.0f;
    const UIRect rect = surface->rectTransform()->ScreenRect(Input::ScreenSize());
    const float half = std::max(rect.Width() * 0.5f, 1.0f);
    // On a track 400 pixels wide centred at 500, a pointer at 600 gives 100 ÷ 200 = 0.5, and one
    // at 800 gives 1.5, cut to 1. The half width is at least 1 pixel, so a track without width
    // cannot divide by zero.
    return std::clamp((pointerX - rect.Center().x) / half, -1.0f, 1.0f);
}

void TiltSteering::PressEvent(float pointerX) {
    held = true;
    tilt = TiltAt(pointerX);
}

void TiltSteering::DragEvent(float pointerX) {
    if (held) tilt = TiltAt(pointerX);
}

void TiltSteering::ReleaseEvent() {
    // `tilt` keeps its value here; Update() brings it down from there.
    held = false;
}

void TiltSteering::ShowMarker(float steer) {
    RectTransform* shown = marker.Get();
    const Graphic* surface = track.Get();
    if (!shown || !surface) return;
    const float width = surface->rectTransform()->sizeDelta.x;
    const float travel = std::max(0.0f, (width - shown->sizeDelta.x) * 0.5f);
    // The marker's centre stays half its width inside each end. With a track of 400 and a marker
    // of 40 the travel is 180, so -1 stands at 20, 0 at 200 and 1 at 380.
    shown->anchoredPosition.x = width * 0.5f + std::clamp(steer, -1.0f, 1.0f) * travel;
}

void TiltSteering::Update() {
    if (!held && tilt != 0.0f) {
        const float step = levelPerSecond * Time::DeltaTime();
        // A remainder no larger than the step becomes exactly 0, so the marker cannot swing to and
        // fro about the middle. At 4 per second and 0.02 s a frame the step is 0.08.
        tilt = std::fabs(tilt) <= step ? 0.0f : tilt - std::copysign(step, tilt);
    }
    MobileCarController* controller = CurrentController();
    // Pressed or not yet level, the gauge steers; level, it shows the
    // steering the keys, the pad or the device's tilt ask for.
    const bool steering = held || tilt != 0.0f;
    // The frame after steering ends still writes, so the controller gets the final 0 and does not
    // keep the last small tilt.
    if (controller && (steering || steeredLastFrame_)) controller->_steerValue = tilt;
    steeredLastFrame_ = steering;
    ShowMarker(steering || !controller ? tilt : controller->Steering());
}
