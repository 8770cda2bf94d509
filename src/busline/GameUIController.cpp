/*
 * Turns HUD events into panel, text and star changes, and polls the game once a frame for what no
 * event here reports. Requests arrive through the connections made in OnEnable; LateUpdate then
 * compares the pause status with `wasPaused_` and the bus's riders with `followed_`, and acts on a
 * difference. Methods that change either value themselves also update the remembered one, so the
 * poll does not repeat their work. The counter's animation runs as a named routine sharing
 * `shown_` and `animationTimer` with the methods that start or stop it.
 */
#include "busline/GameUIController.h"

#include <algorithm>
#include <cmath>

#include "busline/OrvTools.h"
#include "busline/StarAnimation.h"
#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "platform/ui/Text.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr const char* kCountRoutine = "AnimatePassangers";
constexpr const char* kRedLightRoutine = "HideRedLight";

// With no game controller the game counts as not paused.
bool Paused() {
    const GameController* game = GameController::GetInstance();
    return game && game->getStatus() == GameController::status::PAUSE;
}

// Setting the text only when it differs lets callers run this every frame or timer tick without
// touching an unchanged label.
void Say(const ObjectPtr<Text>& text, const std::string& words) {
    if (Text* label = text.Get(); label && label->text() != words) label->SetText(words);
}

}  // namespace

// An unset or destroyed object is skipped, so a HUD built without some panel still works; an
// object already in the wanted state is left alone.
void GameUIController::Show(const ObjectPtr<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

void GameUIController::Start() {
    Show(lostTimePanel, false);
    Show(lostCollisionPanel, false);
    // Taking the present status as the starting point means that a game already paused here does
    // not count as a change on the first LateUpdate.
    wasPaused_ = Paused();
}

void GameUIController::OnEnable() {
    using Self = GameUIController;
    connections_.Connect(HudEvents::OnShowPauseAction, this, &Self::ShowPause);
    connections_.Connect(HudEvents::OnSetTimerAction, this, &Self::SetTimer);
    connections_.Connect(HudEvents::OnShowOnPositionAction, this, &Self::ShowOnPosition);
    connections_.Connect(HudEvents::OnHideOnPositionAction, this, &Self::HideOnPosition);
    connections_.Connect(HudEvents::OnHideProgressBarAction, this, &Self::HideProgressBar);
    connections_.Connect(HudEvents::OnShowEndPanelAction, this, &Self::ShowEndPanel);
    connections_.Connect(HudEvents::OnShowTimeLostPanelAction, this, &Self::ShowTimeLostPanel);
    connections_.Connect(HudEvents::OnShowCollisionLostPanelAction, this,
                         &Self::ShowCollisionLostPanel);
    connections_.Connect(HudEvents::OnUpdatePassangersCountAction, this,
                         &Self::UpdatePassangersCount);
    connections_.Connect(HudEvents::OnRestartStarsAction, this, &Self::RestartStars);
    connections_.Connect(HudEvents::OnShowRedLightAction, this, &Self::ShowRedLight);
    connections_.Connect(HudEvents::OnInitHudAction, this, &Self::Init);
}

void GameUIController::OnDisable() {
    connections_.DisconnectAll();
}

void GameUIController::LateUpdate() {
    KeepPauseInStep();
    FollowPassengers();
}

// --- the game controller's requests ----------------------------------------------------

void GameUIController::Init() {
    Show(redLight, false);
    Show(endPanel, false);
    Show(lostTimePanel, false);
    Show(lostCollisionPanel, false);
    // Leaves `followed_` at 0, so a bus that already carries riders is noticed by the next
    // FollowPassengers and counted up from 0.
    UpdatePassangersCount(0);
    // The level played would come from the level mode's screen controller,
    // which the game does not have.
    currentLevel = nullptr;
    Show(passangersWrapper, true);
    const GameController* game = GameController::GetInstance();
    const bool exam = game && game->IsExamMode();
    Show(starsWrapper, !exam);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Show(stars[i], !exam);
        if (StarAnimation* star = starAnimations[i].Get(); star && !exam) star->Rewind();
    }
    if (exam) starAnimations = {};
}

void GameUIController::UpdatePassangersCount(int count) {
    Say(passangersCount, std::to_string(count));
    // Recording the count as followed keeps FollowPassengers from starting a second animation when
    // the bus holds this same number.
    followed_ = count;
    // Must come before the early return: a count still running would write its own number over the
    // "0" on a later frame.
    StopRoutine(kCountRoutine);
    if (count <= 0) {
        shown_ = 0;
        Say(passangersUICount, "0");
        return;
    }
    const Vehicle* bus = GameController::CurrentVehicle();
    // With 5 passengers per stop, a count of 12 runs from 7 to 12 and a count of 3 from 0 to 3.
    // Without a bus or its truck data `perStop` is 0, so the start equals the end and the number
    // simply stands.
    const int perStop = bus && bus->truckObject ? bus->truckObject->GetPassengersPerStop() : 0;
    // From one stop's passengers fewer, but never from a count below nobody.
    CountUp(std::max(0, count - perStop), count);
}

void GameUIController::CountUp(int from, int to) {
    passengersToNum = to;
    animationTimer = 0.0f;
    // Two counts at once would both advance `animationTimer` and overwrite each other's label, so
    // the old one ends first.
    StopRoutine(kCountRoutine);
    StartRoutine(kCountRoutine, AnimatePassangers(from, to));
}

// Interpolates linearly while the timer goes from 0 to 1: from 4 to 8 at 0.25 shows 5. `shown_` is
// updated on each step so that FollowPassengers can pick up from the visible number if the count
// is cut short.
Routine GameUIController::AnimatePassangers(int from, int to) {
    while (animationTimer <= 1.0f) {
        const float value = static_cast<float>(from) +
                            static_cast<float>(to - from) * std::max(animationTimer, 0.0f);
        shown_ = static_cast<int>(std::nearbyint(value));
        Say(passangersUICount, std::to_string(shown_));
        animationTimer += Time::DeltaTime();
        co_await EndOfFrame{};
    }
    // The last frame may fall short of 1: the count ends on the number itself.
    shown_ = to;
    Say(passangersUICount, std::to_string(to));
}

void GameUIController::FollowPassengers() {
    const Vehicle* bus = GameController::CurrentVehicle();
    if (!bus || bus->passengersCount == followed_) return;
    const int riders = bus->passengersCount;
    // A first sighting (`followed_` is -1) starts from the riders themselves, so the number
    // appears without a count. After that it starts from what the label shows: if a count towards
    // 10 has reached 6 when one rider leaves, 9 is still above 6 and the count goes on from 6 to
    // 9.
    const int from = followed_ < 0 ? riders : shown_;
    followed_ = riders;
    Say(passangersCount, std::to_string(riders));
    if (riders > from) {
        CountUp(from, riders);
        return;
    }
    // The label is at or above the new number, so it drops there at once; the running count has to
    // stop first or it would climb again.
    StopRoutine(kCountRoutine);
    shown_ = riders;
    Say(passangersUICount, std::to_string(riders));
}

void GameUIController::RestartStars() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Show(stars[i], true);
        if (StarAnimation* star = starAnimations[i].Get()) star->Rewind();
    }
}

void GameUIController::ShowPause() {
    if (GameController* game = GameController::GetInstance()) game->pauseGame();
    Show(pausePanel, true);
    // Remembers the status just reached, so KeepPauseInStep sees no change and does not handle the
    // same pause twice. It is read back from the game, not assumed, because there may be no
    // controller to pause.
    wasPaused_ = Paused();
}

void GameUIController::HidePause() {
    if (GameController* game = GameController::GetInstance()) game->unpauseGame();
    for (const ObjectPtr<GameObject>* panel :
         {&pausePanel, &settingsPanel, &infoPanel, &confirmPanel})
        Show(*panel, false);
    wasPaused_ = Paused();
}

// Acts on a change of status, not on the status itself. While the game stays paused, ShowSettings
// can therefore hide the pause panel without it being reopened on the next frame.
void GameUIController::KeepPauseInStep() {
    const bool paused = Paused();
    if (paused == wasPaused_) return;
    wasPaused_ = paused;
    if (paused) {
        Show(pausePanel, true);
        return;
    }
    // Resumed from elsewhere: what the pause opened goes with it.
    for (const ObjectPtr<GameObject>* panel :
         {&pausePanel, &settingsPanel, &infoPanel, &confirmPanel})
        Show(*panel, false);
}

void GameUIController::ShowRedLight() {
    Show(redLight, true);
    // Restarts the wait: a second warning 1.5 seconds after the first keeps the light on until 3.5
    // seconds, where the first routine would have put it out at 2.
    StopRoutine(kRedLightRoutine);
    StartRoutine(kRedLightRoutine, HideRedLight());
}

Routine GameUIController::HideRedLight() {
    co_await WaitForSeconds(kRedLightSeconds);
    Show(redLight, false);
}

void GameUIController::ShowEndPanel() {
    const GameController* game = GameController::GetInstance();
    // Without a game controller the title reads as failed.
    Say(endTitle, game && game->won ? "Level complete" : "Level failed");
    Show(endPanel, true);
}

void GameUIController::ShowTimeLostPanel() {
    Show(lostTimePanel, true);
}

void GameUIController::ShowCollisionLostPanel(int counter) {
    Say(collisionsText, "Collisions forgiven so far: " + std::to_string(counter));
    Show(lostCollisionPanel, true);
}

void GameUIController::ShowOnPosition() {
    Show(onPositionPanel, true);
}

void GameUIController::HideOnPosition() {
    Show(onPositionPanel, false);
}

void GameUIController::ShowMode() {
    Show(modePanel, true);
}

void GameUIController::HideMode() {
    Show(modePanel, false);
}

void GameUIController::SetTimer(float seconds) {
    Text* timer = uiTimer.Get();
    if (!timer) return;
    // Zero still counts as on time. At -75 the label takes the late colour and shows the same text
    // as 75, so the colour alone tells the two apart.
    timer->color = seconds >= 0.0f ? kTimerColour : kLateTimerColour;
    Say(uiTimer, OrvTools::floatToTime(std::fabs(seconds)));
}

// --- the player's panels -----------------------------------------------------------------

void GameUIController::Restart() {
    GameController* game = GameController::GetInstance();
    if (!game) return;
    // Resumes the game and closes the pause panels before the line is taken apart.
    HidePause();
    // As at the terminal: the bus held, the line cleared (the bus goes back
    // to where it started, riders leave), the lines panel open again.
    Vehicle* bus = game->currentVehicle.Get();
    if (bus) bus->Deactivate();
    game->ClearLine();
    game->isReturningToTerminal = false;
    if (GameEvents* events = GameEvents::GetInstance()) events->VehicleSelected(bus);
}

void GameUIController::ShowSettings() {
    Show(pausePanel, false);
    Show(settingsPanel, true);
}

void GameUIController::HideSettings() {
    Show(settingsPanel, false);
    // The pause panel comes back only if the game is still paused; after a resume from elsewhere
    // it would otherwise cover a running game.
    if (Paused()) Show(pausePanel, true);
}
