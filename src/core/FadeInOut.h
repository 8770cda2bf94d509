#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Routine.h"

class Image;
class Vehicle;

/// The black fade screen: `FadeIn` (from black, triggered by
/// `OnVehicleSelectStart`), `FadeOut` (to black, and it stays) and
/// `FadeOutInFun(seconds)` (to black, hold, back). The opacity moves by
/// `fadeSpeed` × the frame's time each frame; while the world is paused
/// (time scale 0.1 or less) the last frame time measured above that is
/// used, so a fade runs on behind the pause overlay. `isWorking` is true
/// while a fade runs; fade-outs do not start over a running fade.
class FadeInOut : public Component {
public:
    /// Opacity per second.
    static constexpr float kDefaultFadeSpeed = 0.7f;
    /// At or below this time scale the world counts as paused.
    static constexpr float kPausedTimeScale = 0.1f;

    ObjectPtr<GameObject> fadeScreen;
    /// The fade screen's image, taken when enabled.
    ObjectPtr<Image> fadeImage;
    float fadeSpeed = kDefaultFadeSpeed;
    bool isWorking = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void FadeIn();
    void FadeOut();
    void FadeOutInFun(float seconds);

    void HandleOnVehicleSelectStart(Vehicle* vehicle);

    /// The frame time the fades use this frame.
    float FadeStep() const;

private:
    void SetOpacity(float opacity);
    float Opacity() const;
    void ShowScreen(bool shown);
    Routine FadeInRoutine();
    Routine FadeOutRoutine();
    Routine FadeOutInRoutine(float seconds);

    /// The last frame time measured while the world was not paused.
    float lastRunningStep_ = 1.0f / 60.0f;
    EventConnections connections_;
};
