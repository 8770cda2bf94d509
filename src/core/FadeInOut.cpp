/*
 * Moves the alpha of a screen image between 0 and 1, one step per frame, in routines that share a
 * single name. The public calls set the starting opacity, show the screen and start a routine. The
 * routine reads the opacity back from the image each frame, so the image itself holds the progress
 * of the fade. Update records the frame time that FadeStep falls back on during a pause.
 */
#include "core/FadeInOut.h"

#include <algorithm>

#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Image.h"

namespace {
constexpr const char* kFadeRoutine = "Fade";
}  // namespace

void FadeInOut::OnEnable() {
    if (GameObject* screen = fadeScreen.Get()) fadeImage = screen->GetComponent<Image>();
    connections_.Connect(GameEvents::OnVehicleSelectStart, this,
                         &FadeInOut::HandleOnVehicleSelectStart);
}

void FadeInOut::OnDisable() {
    connections_.DisconnectAll();
    isWorking = false;
}

void FadeInOut::Update() {
    // Remembered every frame, so a fade begun in the pause knows how fast
    // frames come.
    if (Time::TimeScale() > kPausedTimeScale) lastRunningStep_ = Time::DeltaTime();
}

float FadeInOut::FadeStep() const {
    return Time::TimeScale() > kPausedTimeScale ? Time::DeltaTime() : lastRunningStep_;
}

void FadeInOut::SetOpacity(float opacity) {
    // The clamp lands the last step on exactly 0 or 1, which is what ends the loops in the
    // routines.
    if (Image* image = fadeImage.Get()) image->color.w = std::clamp(opacity, 0.0f, 1.0f);
}

float FadeInOut::Opacity() const {
    const Image* image = fadeImage.Get();
    return image ? image->color.w : 0.0f;
}

void FadeInOut::ShowScreen(bool shown) {
    if (GameObject* screen = fadeScreen.Get()) screen->SetActive(shown);
}

void FadeInOut::HandleOnVehicleSelectStart(Vehicle*) {
    FadeIn();
}

void FadeInOut::FadeIn() {
    SetOpacity(1.0f);
    ShowScreen(true);
    // FadeIn does not test isWorking, so it takes over from a running fade. That fade has to stop
    // first, or it would go on changing the opacity this one lowers.
    StopRoutine(kFadeRoutine);
    StartRoutine(kFadeRoutine, FadeInRoutine());
}

void FadeInOut::FadeOut() {
    if (isWorking) return;
    SetOpacity(0.0f);
    ShowScreen(true);
    StartRoutine(kFadeRoutine, FadeOutRoutine());
}

void FadeInOut::FadeOutInFun(float seconds) {
    if (isWorking) return;
    SetOpacity(0.0f);
    ShowScreen(true);
    StartRoutine(kFadeRoutine, FadeOutInRoutine(seconds));
}

Routine FadeInOut::FadeInRoutine() {
    isWorking = true;
    while (Opacity() > 0.0f) {
        co_await NextFrame{};
        // At the default speed and 60 frames per second a step is 0.7 / 60, about 0.0117, so a
        // full fade takes roughly 1.43 seconds.
        SetOpacity(Opacity() - fadeSpeed * FadeStep());
    }
    ShowScreen(false);
    isWorking = false;
}

Routine FadeInOut::FadeOutRoutine() {
    isWorking = true;
    while (Opacity() < 1.0f) {
        co_await NextFrame{};
        SetOpacity(Opacity() + fadeSpeed * FadeStep());
    }
    isWorking = false;
}

Routine FadeInOut::FadeOutInRoutine(float seconds) {
    isWorking = true;
    while (Opacity() < 1.0f) {
        co_await NextFrame{};
        SetOpacity(Opacity() + fadeSpeed * FadeStep());
    }
    // Held on black, counted the same way, so the pause does not stop it.
    for (float held = 0.0f; held < seconds;) {
        co_await NextFrame{};
        held += FadeStep();
    }
    while (Opacity() > 0.0f) {
        co_await NextFrame{};
        SetOpacity(Opacity() - fadeSpeed * FadeStep());
    }
    ShowScreen(false);
    isWorking = false;
}
