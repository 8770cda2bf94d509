#pragma once
#include "platform/runtime/Component.h"

/// Before its first frame, asks the language component (`Localize`) on the
/// same object to show its text in the current language. A Localize keeps
/// its text in step with later language changes itself.
class SetLang : public Component {
public:
    void Start() override;
};
