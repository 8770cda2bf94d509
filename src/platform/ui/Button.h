#pragma once
#include "platform/runtime/Event.h"
#include "platform/ui/Selectable.h"

/// A push button: a click (press and release over it) raises `onClick` while
/// it is interactable. Game code subscribes with `onClick.AddListener` and
/// rebinds with `onClick.Clear()` first.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};
