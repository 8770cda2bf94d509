#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/ui/PointerHandlers.h"

class UITutorialPopup;

/// The veil behind a tutorial hint: catches every click while the hint
/// shows and hands it to the popup.
class UITutorialMask : public Component, public IPointerClickHandler {
public:
    ObjectPtr<UITutorialPopup> popup;
    void OnPointerClick(PointerEventData& eventData) override;
};
