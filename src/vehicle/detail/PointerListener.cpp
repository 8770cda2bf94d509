/*
 * Passes pointer events to the callbacks that are set and drops the rest. On() reuses an object's
 * listener, so a second user assigning the same callback replaces the first.
 */
#include "vehicle/detail/PointerListener.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/PointerEventData.h"

namespace citybus::vehicle {

PointerListener& PointerListener::On(GameObject& object) {
    if (PointerListener* existing = object.GetComponent<PointerListener>()) return *existing;
    return *object.AddComponent<PointerListener>();
}

void PointerListener::OnPointerDown(PointerEventData& eventData) {
    if (onDown) onDown(eventData);
}

void PointerListener::OnPointerUp(PointerEventData& eventData) {
    if (onUp) onUp(eventData);
}

// Switched off before dragging begins, because the threshold would hold back the first small
// movements.
void PointerListener::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void PointerListener::OnDrag(PointerEventData& eventData) {
    if (onDrag) onDrag(eventData);
}

}  // namespace citybus::vehicle
