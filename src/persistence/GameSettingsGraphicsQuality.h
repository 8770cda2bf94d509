#pragma once
#include "platform/runtime/Component.h"
#include "platform/ui/PointerHandlers.h"

/// One graphics-quality choice in the options screen, on a Toggle: before its
/// first frame the toggle is on exactly when `quality` is the current one.
/// Releasing the pointer on it starts `ChangeQuality`, which applies the
/// choice half a second of real time later (the toggle shows the press
/// first; applying a quality level may stall a frame).
class GameSettingsGraphicsQuality : public Component, public IPointerUpHandler {
public:
    enum class QualityTypes { LOW = 0, MEDIUM = 1, HIGH = 2 };

    /// Real seconds between the release and the change.
    static constexpr float kChangeDelaySeconds = 0.5f;

    QualityTypes quality = QualityTypes::MEDIUM;

    void Start() override;
    void OnPointerUp(PointerEventData& eventData) override;

    /// Waits `kChangeDelaySeconds` of real time, frame by frame, then sets
    /// the quality.
    Routine ChangeQuality();
    /// Whether a change is still waiting to be applied.
    bool ChangePending() const;
    /// Applies a waiting change now (the options screen closing, which would
    /// end the wait with its objects).
    void ApplyPendingNow();
};
