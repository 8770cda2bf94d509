#pragma once
#include <string>

#include "platform/ui/Toggle.h"

/// A toggle with a click sound, as `UIButton` (the sound plays on every
/// click, switched or not).
class UIToggle : public Toggle {
public:
    std::string m_soundGroupName;
    std::string m_soundName;

    void OnPointerClick(PointerEventData& eventData) override;
};
