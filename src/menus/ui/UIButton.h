#pragma once
#include <string>

#include "platform/ui/Button.h"

/// A button with a click sound: a click does what a button's click does,
/// then, when it is interactable and both `m_soundGroupName` and
/// `m_soundName` are set, plays that sound once at full volume. The sound is
/// the group `m_soundGroupName + "/" + m_soundName` when the audio defines
/// it, else the group `m_soundName`.
class UIButton : public Button {
public:
    std::string m_soundGroupName;
    std::string m_soundName;

    void OnPointerClick(PointerEventData& eventData) override;
};
