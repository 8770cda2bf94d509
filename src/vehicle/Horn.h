#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class GameObject;

/// The horn button of the HUD: pressed, the current bus sounds its horn
/// and the button shows `on`; released, `off`.
class Horn : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    ObjectPtr<GameObject> on;
    ObjectPtr<GameObject> off;

    void Awake() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

private:
    void Show(bool pressed);
};
