/*
 * Turns pointer drags round a wheel graphic into an angle in degrees and hands it to the current
 * bus as steering. Start() ties press, drag and release on the graphic to the three event methods,
 * which change `wheelAngle`; Update() then springs a released wheel back, turns the graphic and
 * writes `_steerValue`. Angles are measured round `centerPoint`, so it has to be up to date before
 * PressEvent() takes its first reading.
 */
#include "vehicle/SteeringWheelUI.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "platform/input/Input.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Vehicle.h"
#include "vehicle/detail/PointerListener.h"

namespace {

/// The released wheel's step is wheelReleasedSpeed × frame time × this.
constexpr float kReleaseStepScale = 1000.0f;
constexpr float kAngleEpsilon = 1e-5f;

}  // namespace

void SteeringWheelUI::Start() {
    Graphic* element = UI_Element.Get();
    if (!element) return;
    rectT = element->rectTransform();
    auto& listener = citybus::vehicle::PointerListener::On(*element->gameObject());
    // The callbacks hold an ObjectPtr and test it on each call, so one that finds the wheel gone
    // does nothing.
    ObjectPtr<SteeringWheelUI> self(this);
    listener.onDown = [self](PointerEventData& data) {
        if (!self) return;
        // Where the wheel is now: the window may have changed size since.
        if (RectTransform* rect = self->rectT.Get())
            self->centerPoint = rect->ScreenRect(Input::ScreenSize()).Center();
        self->PressEvent(data.position);
    };
    listener.onDrag = [self](PointerEventData& data) {
        if (self) self->DragEvent(data.position);
    };
    listener.onUp = [self](PointerEventData& data) {
        if (self) self->ReleaseEvent(data.position);
    };
    if (RectTransform* rect = rectT.Get())
        centerPoint = rect->ScreenRect(Input::ScreenSize()).Center();
}

float SteeringWheelUI::AngleFromUp(const glm::vec2& pointer) const {
    const glm::vec2 offset = pointer - centerPoint;
    const float length = glm::length(offset);
    // Exactly on the centre there is no direction and the division below would be by zero, so the
    // angle counts as 0.
    if (length <= 0.0f) return 0.0f;
    // Rounding can carry the quotient just past 1, where acos gives NaN.
    const float cosine = std::clamp(offset.y / length, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

void SteeringWheelUI::PressEvent(const glm::vec2& pointer) {
    wheelBeingHeld = true;
    wheelPrevAngle = AngleFromUp(pointer);
}

void SteeringWheelUI::DragEvent(const glm::vec2& pointer) {
    const float angle = AngleFromUp(pointer);
    if (glm::length(pointer - centerPoint) > deadZoneRadius) {
        const float turned = angle - wheelPrevAngle;
        // The angle from straight up is unsigned (0 to 180), so it grows clockwise on the right
        // half and anticlockwise on the left. From 30 to 50 on the right adds 20; from 50 to 30 on
        // the left gives -20, negated to the same 20 to the right.
        wheelAngle += pointer.x > centerPoint.x ? turned : -turned;
        wheelAngle = std::clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
    }
    // Kept up to date inside the dead zone too, so the wheel does not jump when the pointer comes
    // out of it.
    wheelPrevAngle = angle;
}

void SteeringWheelUI::ReleaseEvent(const glm::vec2& pointer) {
    DragEvent(pointer);
    wheelBeingHeld = false;
}

void SteeringWheelUI::ReturnToCentre() {
    if (wheelBeingHeld || std::fabs(wheelAngle) <= kAngleEpsilon) return;
    const float step = wheelReleasedSpeed * Time::DeltaTime() * kReleaseStepScale;
    // A step larger than what is left would swing past the centre, so it ends at exactly 0, which
    // Update() compares with.
    if (std::fabs(step) > std::fabs(wheelAngle)) {
        wheelAngle = 0.0f;
    } else {
        wheelAngle -= wheelAngle > 0.0f ? step : -step;
    }
}

void SteeringWheelUI::Update() {
    ReturnToCentre();
    if (Graphic* element = UI_Element.Get())
        element->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -wheelAngle));
    // The wheel steers while it is held or turned; left alone at the centre
    // it leaves the steering to the keys and the pad.
    const bool steering = wheelBeingHeld || wheelAngle != 0.0f;
    if (!steering && !steeredLastFrame_) return;
    steeredLastFrame_ = steering;
    GameController* game = GameController::GetInstance();
    Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    MobileCarController* controller = bus ? bus->vehicleCtrl.Get() : nullptr;
    // With the defaults 40 degrees gives 5 × 40 ÷ 200 = 1, and the full 200 degrees gives 5.
    if (controller) controller->_steerValue = sensitivity * wheelAngle / maximumSteeringAngle;
}
