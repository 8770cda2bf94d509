/*
 * Routes presses, drags and releases on the lever's element to the lever, passing on only the
 * vertical movement; the derived DragEvent decides what it does.
 */
#include "vehicle/DragLever.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "vehicle/detail/PointerListener.h"

void DragLever::Start() {
    Graphic* element = UI_Element.Get();
    if (!element) return;
    rectT = element->rectTransform();
    auto& listener = citybus::vehicle::PointerListener::On(*element->gameObject());
    // The callbacks hold this pointer and test it before each call, instead of capturing a bare
    // this.
    ObjectPtr<DragLever> self(this);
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

void DragLever::PressEvent() {
    wheelBeingHeld = true;
}

void DragLever::ReleaseEvent(float verticalMovement) {
    // The last step runs before the hold is dropped, so DragEvent still sees wheelBeingHeld as
    // set.
    DragEvent(verticalMovement);
    wheelBeingHeld = false;
}

void DragLever::ShowAngle() {
    if (Graphic* element = UI_Element.Get())
        element->transform().SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, -wheelAngle));
}
