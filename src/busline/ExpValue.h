#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class Image;
class Text;

/// The profile's level and experience: the level, the points within it
/// ("640/1000") and a fill showing what is left of the level. When enabled
/// it shows them at once; on `HudEvents.OnExpChange` (experience awarded) the
/// level text pulses to `animationScale` and back and the fill moves to the
/// new value, each over `animationTime` seconds.
class ExpValue : public Component {
public:
    ObjectPtr<Text> expLevel;
    ObjectPtr<Text> expCurrentValue;
    ObjectPtr<Image> fill;
    /// Seconds of the pulse and the fill's move.
    float animationTime = 0.5f;
    /// Scale the level text pulses to.
    float animationScale = 1.5f;

    void OnEnable() override;
    void OnDisable() override;

    /// `HudEvents.OnExpChange`: shows the new experience, animated.
    void ExpChanged();

private:
    void Refresh(bool animate);
    EventConnections connections_;
};
