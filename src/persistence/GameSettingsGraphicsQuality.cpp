/*
 * Ties one toggle to one graphics quality: it shows the current setting at start, and a pointer
 * release schedules the change through a named routine. That name lets the pending change be
 * detected and applied early.
 */
#include "persistence/GameSettingsGraphicsQuality.h"

#include "persistence/GameSettings.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Toggle.h"

void GameSettingsGraphicsQuality::Start() {
    if (Toggle* toggle = GetComponent<Toggle>()) {
        toggle->SetIsOn(static_cast<int>(quality) ==
                        GameSettings::GetInstance().GetGraphicsQuality());
    }
}

void GameSettingsGraphicsQuality::OnPointerUp(PointerEventData& eventData) {
    (void)eventData;
    StartRoutine("ChangeQuality", ChangeQuality());
}

Routine GameSettingsGraphicsQuality::ChangeQuality() {
    const double changeAt = Time::RealtimeSinceStartupAsDouble() + kChangeDelaySeconds;
    // Released at 10.0 s, the change comes on the first frame after 10.5 s.
    while (Time::RealtimeSinceStartupAsDouble() <= changeAt)
        co_await NextFrame();
    GameSettings::GetInstance().SetGraphicsQuality(static_cast<int>(quality));
}

bool GameSettingsGraphicsQuality::ChangePending() const {
    return IsRoutineRunning("ChangeQuality");
}

void GameSettingsGraphicsQuality::ApplyPendingNow() {
    if (!ChangePending()) return;
    // Stopped first so the waiting routine cannot apply the quality a second time.
    StopRoutine("ChangeQuality");
    GameSettings::GetInstance().SetGraphicsQuality(static_cast<int>(quality));
}
