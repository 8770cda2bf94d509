#pragma once
#include <string>

#include "platform/runtime/Component.h"

/// Starts a tutorial hint when its object is enabled (`OnEnable` mode) or
/// disabled (`OnDisable` mode): a panel opening or closing shows its hint.
class TutorialTrigger : public Component {
public:
    enum class TutorialTriggerMode { OnEnable = 0, OnDisable = 1 };

    std::string tutorialId;
    TutorialTriggerMode triggerMode = TutorialTriggerMode::OnEnable;

    void OnEnable() override;
    void OnDisable() override;
};
