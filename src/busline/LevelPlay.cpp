/*
 * Drives one level attempt by turning hub events into status changes and polling the status in
 * each Update. Gates, parking, knocks and red lights count only while RUNNING, so a late event
 * cannot disturb an attempt that has already ended. Work that must wait goes through flags: a
 * reset sets placePending_ and clears recorded_, and Update then places the bus, runs the clock
 * and stores the result once on WON. A course has to be built first, because that sets the level
 * and start pose the rest reads.
 */
#include "busline/LevelPlay.h"

#include <algorithm>
#include <cmath>

#include "busline/LevelCheckpoint.h"
#include "busline/LevelFinish.h"
#include "core/GameController.h"
#include "core/Levels.h"
#include "core/Modes.h"
#include "core/SingleLevel.h"
#include "core/SingleMode.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/math/Rotations.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

namespace {

using Status = GameController::status;

HudEvents* Hud() {
    return HudEvents::GetInstance();
}

}  // namespace

bool LevelPlay::Begin(SingleLevel& lvl) {
    if (!BuildCourse(lvl)) return false;
    // Set after the build and before the restart: HandleOnResetLevel compares this with level,
    // finds them equal and does not build the course a second time.
    Modes::currentLevel = &lvl;
    if (GameController* game = GameController::GetInstance()) game->restartGame();
    return true;
}

bool LevelPlay::BuildCourse(SingleLevel& lvl) {
    if (GameObject* old = course.Get()) GameObject::Destroy(old);
    course.Reset();
    GameObject* built = Levels::LoadLevel(lvl);
    if (!built) return false;
    course = built;
    level = &lvl;
    // Only the heading is kept: a forward of (0, 0, 1) gives 0 degrees and (1, 0, 0) gives 90. A
    // course without this child leaves the previous pose in place.
    if (Transform* start = built->transform().Find(kStartName)) {
        startPosition = start->Position();
        const glm::vec3 forward = start->Forward();
        startYawDegrees = glm::degrees(std::atan2(forward.x, forward.z));
    }
    return true;
}

void LevelPlay::OnEnable() {
    connections_.Connect(LevelCheckpoint::OnLevelCheckpointTriggerEnter, this,
                         &LevelPlay::HandleOnLevelCheckpointTriggerEnter);
    connections_.Connect(LevelFinish::OnParkingCompleted, this,
                         &LevelPlay::HandleOnParkingCompleted);
    connections_.Connect(GameController::OnResetLevel, this, &LevelPlay::HandleOnResetLevel);
    connections_.Connect(GameEvents::OnVehicleCollision, this,
                         &LevelPlay::HandleOnVehicleCollision);
    connections_.Connect(GameEvents::OnVehicleLightTicket, this,
                         &LevelPlay::HandleOnVehicleLightTicket);
    connections_.Connect(HudEvents::OnPedalPressAction, this, &LevelPlay::HandleOnPedalPressAction);
}

void LevelPlay::HandleOnPedalPressAction(PedalTypes pedal) {
    GameController* game = GameController::GetInstance();
    if (pedal == PedalTypes::THROTTLE && game && level && game->getStatus() == Status::START)
        game->changeStatus(Status::RUNNING);
}

void LevelPlay::OnDisable() {
    connections_.DisconnectAll();
}

void LevelPlay::HandleOnResetLevel() {
    // A next level of the mode brings its own course.
    if (Modes::currentLevel && Modes::currentLevel != level) BuildCourse(*Modes::currentLevel);
    Levels::restart();
    if (GameController* game = GameController::GetInstance()) game->gameCheckpoints = 0;
    redLights = knocks = 0;
    recorded_ = false;
    // No star count is -1, so the next RunClock outside the exam sends the row even if the count
    // has not changed since the last attempt.
    starsShown_ = -1;
    // The bus is put back once the game controller has restarted it.
    placePending_ = true;
}

void LevelPlay::HandleOnLevelCheckpointTriggerEnter(GameObject*) {
    GameController* game = GameController::GetInstance();
    if (game && game->getStatus() == Status::RUNNING) game->gameCheckpoints += 1;
}

void LevelPlay::HandleOnParkingCompleted() {
    GameController* game = GameController::GetInstance();
    if (game && game->getStatus() == Status::RUNNING) game->changeStatus(Status::ONPOSITION);
}

void LevelPlay::HandleOnVehicleCollision(Vehicle* vehicle) {
    GameController* game = GameController::GetInstance();
    // The null test keeps a missing vehicle from matching a missing current one.
    if (!game || !vehicle || vehicle != GameController::CurrentVehicle()) return;
    if (game->getStatus() != Status::RUNNING) return;
    knocks += 1;
    game->changeStatus(Status::LOST_COLLISION);
}

void LevelPlay::HandleOnVehicleLightTicket(Vehicle* vehicle) {
    GameController* game = GameController::GetInstance();
    if (!game || !vehicle || vehicle != GameController::CurrentVehicle()) return;
    if (game->getStatus() != Status::RUNNING) return;
    redLights += 1;
    game->redLight();
}

void LevelPlay::Update() {
    GameController* game = GameController::GetInstance();
    if (!game || !level) return;
    if (placePending_) PlaceBus();
    const Status status = game->getStatus();
    // The status is a copy taken before RunClock, so a loss declared there clears this flag on the
    // next Update.
    game->isTimeActive = status == Status::RUNNING;
    if (status == Status::RUNNING) RunClock(*game);
    if (status == Status::WON && !recorded_) Record(*game);
}

void LevelPlay::PlaceBus() {
    // Cleared before the vehicle test, so without a current vehicle the request is dropped, not
    // retried.
    placePending_ = false;
    Vehicle* bus = GameController::CurrentVehicle();
    if (!bus) return;
    bus->transform().SetPositionAndRotation(startPosition,
                                            Rotations::Euler(0.0f, startYawDegrees, 0.0f));
    if (Rigidbody* body = bus->GetComponentInChildren<Rigidbody>()) {
        body->SetKinematic(false);
        // Without zeroing both speeds the bus would leave the start with the motion of the last
        // attempt.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (HudEvents* hud = Hud()) hud->SetTimer(static_cast<float>(level->targetTime3));
}

void LevelPlay::RunClock(GameController& game) {
    const float left = static_cast<float>(level->targetTime3) - game.time;
    if (HudEvents* hud = Hud()) hud->SetTimer(left);
    if (!Modes::IsExam()) {
        const int stars = StarsNow();
        if (stars != starsShown_) {
            starsShown_ = stars;
            if (HudEvents* hud = Hud()) hud->SetStars(stars);
        }
    }
    // The limit itself still counts as in time: with 120 s allowed, 120.0 runs on and anything
    // above it loses.
    if (left < 0.0f) game.changeStatus(Status::LOST_TIME_ELAPSED);
}

int LevelPlay::StarsNow() const {
    const GameController* game = GameController::GetInstance();
    if (!level || !game || Modes::IsExam()) return 0;
    return level->StarsForTime(game->time);
}

int LevelPlay::ScoreFor(float seconds) const {
    if (!level) return 0;
    const float left = std::max(0.0f, static_cast<float>(level->targetTime3) - seconds);
    const GameController* game = GameController::GetInstance();
    const int resumed = game ? game->collisionCounter : 0;
    // Only whole seconds left score. With 120 s allowed, a finish at 95.5 s, one resumed collision
    // and two red lights: 24.5 s left count as 24, so 1000 + 240 - 100 - 100 = 1040.
    const float score = kFinishPoints + kPointsPerSecondLeft * std::floor(left) -
                        kPointsPerCollision * static_cast<float>(resumed) -
                        kPointsPerRedLight * static_cast<float>(redLights);
    return static_cast<int>(std::max(0.0f, score));
}

void LevelPlay::Record(const GameController& game) {
    recorded_ = true;
    SingleLevel& done = *level;
    const int stars = StarsNow();
    const int score = ScoreFor(game.time);
    // Compared before setHighscore overwrites the old value; an equal score is not a new best.
    const bool best = score > done.highscore();
    done.completed = true;
    done.score = score;
    if (stars > done.stars()) done.setStars(stars);
    if (best) done.setHighscore(score);
    if (game.time <= static_cast<float>(done.targetTime)) done.setSpeedBadge(true);
    if (knocks == 0 && game.collisionCounter == 0) done.setCleanBadge(true);
    if (redLights == 0) done.setPrecisionBadge(true);
    if (SingleMode* mode = Modes::currentMode) {
        if (SingleLevel* next = mode->getNextLevel(); next && !next->unlocked())
            next->setUnlocked(true);
    }
    // Runs after setStars so that stars won in this run count towards the modes, and before Save
    // so that a mode opened here is stored too.
    UnlockModesByStars();
    OrvPlayerPrefs::Save();
    if (HudEvents* hud = Hud()) hud->LevelResult(stars, score, best);
}

void LevelPlay::UnlockModesByStars() {
    const int stars = SingleLevel::getActiveStars();
    for (SingleMode* mode : Modes::getObjects()) {
        if (mode->starsNeeded > 0 && !mode->unlocked() && stars >= mode->starsNeeded)
            mode->Unlock();
    }
}
