/*
 * Shows the time left on the current leg as text and as a bar. Update polls the controller through
 * Remaining, while the handlers mostly set flags for it: isActive lets it draw, and fillPending_
 * makes it take a new full length for the bar first.
 */
#include "busline/TimeDisplay.h"

#include "busline/BusLine.h"
#include "busline/OrvTools.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kFinishedText = "0:00";
}  // namespace

void TimeDisplay::OnEnable() {
    connections_.Connect(GameEvents::OnBusLineSelected, this,
                         &TimeDisplay::HandleOnBusLineSelected);
    connections_.Connect(GameEvents::OnBusLineFinish, this, &TimeDisplay::HandleOnBusLineFinish);
    connections_.Connect(GameEvents::OnGameRestart, this, &TimeDisplay::HandleOnGameRestart);
    connections_.Connect(GameEvents::OnBusStopDone, this, &TimeDisplay::HandleOnBusStopDone);
    SetTimer();
}

void TimeDisplay::OnDisable() {
    connections_.DisconnectAll();
}

bool TimeDisplay::Remaining(float& seconds) const {
    const GameController* game = GameController::GetInstance();
    const BusLine* line = game ? game->currentLine.Get() : nullptr;
    if (!line) return false;
    // Goes negative once the stop is missed: scheduled for 160 s with the clock at 170 s, it gives
    // -10.
    seconds = line->GetTime() - game->time;
    return true;
}

void TimeDisplay::SetTimer() {
    float remaining = 0.0f;
    setTimer = Remaining(remaining) ? remaining : 0.0f;
}

void TimeDisplay::Update() {
    // Done before drawing, so the first frame of a leg is already divided by that leg's own
    // length.
    if (fillPending_) {
        fillPending_ = false;
        SetTimer();
    }
    float remaining = 0.0f;
    const bool driven = Remaining(remaining);
    // Comes before the isActive check, so the panel still hides when the line goes away after the
    // finish handler has stopped the timer.
    if (GameObject* shown = panel.Get(); shown && shown->activeSelf() != driven)
        shown->SetActive(driven);
    if (!isActive || !driven) return;
    Image* bar = slider.Get();
    // With setTimer 160 and 40 s left the bar is a quarter full. At exactly secToChangeBarColor
    // the other branch already applies.
    if (bar && remaining > secToChangeBarColor) {
        bar->color = col_1;
        // setTimer is 0 when it was taken without a line, which must not become a divisor.
        bar->SetFillAmount(setTimer > 0.0f ? remaining / setTimer : 0.0f);
    } else if (bar) {
        bar->color = col_2;
        bar->SetFillAmount(1.0f);
    }
    if (Text* text = timer.Get()) {
        const std::string shown = OrvTools::floatToTime(remaining);
        if (text->text() != shown) text->SetText(shown);
    }
}

void TimeDisplay::HandleOnBusLineSelected(BusLine*) {
    isActive = true;
    fillPending_ = true;
}

void TimeDisplay::HandleOnBusLineFinish(BusLine*) {
    isActive = false;
    // This text stays because Update returns before drawing while isActive is false.
    if (Text* text = timer.Get()) text->SetText(kFinishedText);
}

void TimeDisplay::HandleOnGameRestart() {
    isActive = true;
}

void TimeDisplay::HandleOnBusStopDone(float, int) {
    // The line moves on to its next stop in the same event, perhaps after
    // this handler: the bar is filled again from the next frame's reading.
    fillPending_ = true;
}
