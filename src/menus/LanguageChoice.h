#pragma once
#include <string>

#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// One language of the options' language choice, on a Toggle: before its
/// first frame the toggle is on exactly when `code` is the current
/// language; a click makes it the game's language (stored and shown at once).
class LanguageChoice : public Component, public IPointerClickHandler {
public:
    std::string code;

    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;
};
