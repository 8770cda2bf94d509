#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Text;

/// Beside the vibration choice: says whether the driving game pad can
/// rumble ("No game pad" / "<pad>: rumbles" / "<pad> cannot rumble"), kept
/// up to date as pads come and go, and gives a short rumble when vibration
/// is switched on, so the player feels what was chosen.
class VibrationNote : public Component {
public:
    static constexpr float kTryRumbleSeconds = 0.3f;
    static constexpr float kTryRumbleStrength = 0.6f;

    ObjectPtr<Text> note;

    void OnEnable() override;
    void OnDisable() override;
    void Show();

private:
    void HandleSettingsChanged();

    EventConnections connections_;
    int vibration_ = 0;
};
