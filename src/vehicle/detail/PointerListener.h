#pragma once
#include <functional>

#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace citybus::vehicle {

/// Forwards the presses, drags and releases of the UI element it sits on to
/// callbacks, so a control can listen to an element on another object (the
/// on-screen wheel, the indicator lever). Drags follow the pointer at once.
class PointerListener : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IInitializePotentialDragHandler,
                        public IDragHandler {
public:
    std::function<void(PointerEventData&)> onDown;
    std::function<void(PointerEventData&)> onDrag;
    std::function<void(PointerEventData&)> onUp;

    /// The listener on `object`, added when it has none.
    static PointerListener& On(GameObject& object);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
};

}  // namespace citybus::vehicle
