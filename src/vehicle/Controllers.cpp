/*
 * Stores the chosen control scheme and preferences, shows the matching HUD layout, and passes
 * button presses to the current bus's MobileCarController. Static setters write the preferences
 * and raise OnControlsChanged, which makes an enabled instance redraw its layout from the stored
 * values. Throttle and hand brake are forwarded directly, while steering buttons start routines
 * that move `_steerValue` a little each frame.
 */
#include "vehicle/Controllers.h"

#include <cmath>

#include <glm/glm.hpp>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "hubs/HudEvents.h"
#include "persistence/OrvPlayerPrefs.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"
#include "vehicle/MobileCarController.h"
#include "vehicle/Vehicle.h"

namespace {

constexpr int kSchemeCount = 4;
// The order must match the numeric values of controllerTypes, because indices and types are cast
// into each other.
constexpr const char* kSchemeKeys[kSchemeCount] = {"controller_left", "controller_right",
                                                   "controller_tile", "controller_wheel"};
constexpr const char* kSensitivityKey = "Controlls_Sensitivity";
constexpr const char* kGearShiftKey = "Controlls_GearShift";
/// Holding a steering button reaches full lock within this many seconds.
constexpr float kSteerLockSeconds = 5.0f;

constexpr const char* kSteerLeft = "SteerLeft";
constexpr const char* kSteerRight = "SteerRight";
constexpr const char* kSteerIdle = "SteerIdle";

float Lerp(float from, float to, float t) {
    return from + (to - from) * glm::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// --- the stored scheme and preferences ---------------------------------------

Controllers::controllerTypes Controllers::getActiveController() {
    // This getter also writes: missing keys are created as 0. If several keys hold 1, the later
    // one overrides the earlier, except that meeting WHEEL ends the search.
    bool chosen = false;
    for (int type = 0; type < kSchemeCount; ++type) {
        const char* key = kSchemeKeys[type];
        if (!OrvPlayerPrefs::HasKey(key)) {
            OrvPlayerPrefs::SetInt(key, 0);
            continue;
        }
        if (OrvPlayerPrefs::GetInt(key) != 1) continue;
        activeController = static_cast<controllerTypes>(type);
        chosen = true;
        if (activeController == controllerTypes::WHEEL) return activeController;
    }
    // With nothing chosen, RIGHT is stored as well as returned, so the next call finds it.
    if (!chosen) {
        OrvPlayerPrefs::SetInt(kSchemeKeys[static_cast<int>(controllerTypes::RIGHT)], 1);
        activeController = controllerTypes::RIGHT;
    }
    return activeController;
}

void Controllers::setController(controllerTypes type) {
    // All keys are cleared first so that no more than one scheme is left marked.
    for (const char* key : kSchemeKeys)
        OrvPlayerPrefs::SetInt(key, 0);
    // Inputs held on the old layout are let go here, since its buttons are about to be hidden and
    // might not report a release.
    if (Controllers* controllers = getInstance()) {
        controllers->unsetThrottle();
        controllers->unsetHandBrake();
        controllers->unsetSteerLeft();
        controllers->unsetSteerRight();
    }
    const int index = static_cast<int>(type);
    // A type outside the table leaves every key at 0, and the next getActiveController falls back
    // to RIGHT.
    if (index >= 0 && index < kSchemeCount) {
        OrvPlayerPrefs::SetInt(kSchemeKeys[index], 1);
        activeController = type;
    }
    OnControlsChanged.Invoke();
}

float Controllers::getSensitivity() {
    if (OrvPlayerPrefs::HasKey(kSensitivityKey)) {
        _sensitivity = OrvPlayerPrefs::GetFloat(kSensitivityKey);
    } else {
        // The first read stores the current value, so the key exists from then on.
        OrvPlayerPrefs::SetFloat(kSensitivityKey, _sensitivity);
    }
    return _sensitivity;
}

void Controllers::setSensitivity(float value) {
    _sensitivity = value;
    OrvPlayerPrefs::SetFloat(kSensitivityKey, value);
}

bool Controllers::getGearShift() {
    if (!OrvPlayerPrefs::HasKey(kGearShiftKey)) {
        // The lever is shown by default, and that choice is stored on first read.
        OrvPlayerPrefs::SetInt(kGearShiftKey, 1);
        return true;
    }
    return OrvPlayerPrefs::GetInt(kGearShiftKey) == 1;
}

void Controllers::setGearShift(bool shown) {
    OrvPlayerPrefs::SetInt(kGearShiftKey, shown ? 1 : 0);
    _gearshift = shown;
    OnControlsChanged.Invoke();
}

// --- HUD layout ------------------------------------------------------------------

void Controllers::ShowActiveController() {
    // Everything is hidden before one layout is shown; a scheme without an entry in the list
    // therefore leaves none visible.
    for (const ObjectPtr<GameObject>& layout : controllersUI) {
        if (layout) layout->SetActive(false);
    }
    const auto index = static_cast<std::size_t>(getActiveController());
    if (index < controllersUI.size() && controllersUI[index]) controllersUI[index]->SetActive(true);
}

void Controllers::ShowGearShift() {
    if (GameObject* lever = gearShift.Get()) lever->SetActive(getGearShift());
}

// --- inputs ------------------------------------------------------------------------

void Controllers::OnEnable() {
    connections_.Connect(HudEvents::OnResetControllersAction, this,
                         &Controllers::HandleOnResetControllersAction);
    connections_.Connect(OnControlsChanged, this, &Controllers::HandleOnResetControllersAction);
    connections_.Connect(GameEvents::OnVehicleSelected, this,
                         &Controllers::HandleOnVehicleSelected);
}

void Controllers::OnDisable() {
    connections_.DisconnectAll();
}

void Controllers::HandleOnResetControllersAction() {
    ShowActiveController();
    ShowGearShift();
}

void Controllers::HandleOnVehicleSelected(Vehicle*) {
    // Dropping the cached controller is enough: the next call to Target looks it up on the newly
    // selected bus.
    mobileCtrl = nullptr;
}

void Controllers::Start() {
    mobileCtrl = nullptr;
    Target();
    ShowActiveController();
    ShowGearShift();
}

MobileCarController* Controllers::Target() {
    // Only a found controller is cached. While there is no bus, or it has no such component, each
    // call searches again and returns null, which callers must check.
    if (MobileCarController* target = mobileCtrl.Get()) return target;
    GameController* game = GameController::GetInstance();
    Vehicle* bus = game ? game->currentVehicle.Get() : nullptr;
    if (!bus) return nullptr;
    GameObject* engine = bus->engine ? bus->engine.Get() : bus->gameObject();
    mobileCtrl = engine->GetComponent<MobileCarController>();
    return mobileCtrl.Get();
}

void Controllers::StartOnThrottle() {
    GameController* game = GameController::GetInstance();
    // Only START is advanced, so pressing the throttle in another state, such as a pause, does not
    // set the game running.
    if (game && game->getStatus() == GameController::status::START)
        game->changeStatus(GameController::status::RUNNING);
}

void Controllers::setThrottle() {
    StartOnThrottle();
    if (MobileCarController* target = Target()) target->setThrottle();
}

void Controllers::unsetThrottle() {
    if (MobileCarController* target = Target()) target->unsetThrottle();
}

void Controllers::setHandBrake() {
    if (MobileCarController* target = Target()) target->setHandBrake();
}

void Controllers::unsetHandBrake() {
    if (MobileCarController* target = Target()) target->unsetHandBrake();
}

void Controllers::setSteerLeft() {
    // A repeated press while already steering left is ignored, so the running ramp is not
    // restarted.
    if (isSteeringLeft) return;
    isSteeringLeft = true;
    isSteeringRight = false;
    // The right and idle routines write the same `_steerValue` and would pull against this one.
    StopRoutine(kSteerRight);
    StopRoutine(kSteerIdle);
    StartRoutine(kSteerLeft, SteerLeft());
}

void Controllers::unsetSteerLeft() {
    isSteeringLeft = false;
    StopRoutine(kSteerLeft);
    StartRoutine(kSteerIdle, SteerIdle());
    // The next press then begins its ramp gently from zero again.
    steeringLeftTime = 0.0f;
}

void Controllers::setSteerRight() {
    if (isSteeringRight) return;
    isSteeringRight = true;
    isSteeringLeft = false;
    StopRoutine(kSteerIdle);
    StopRoutine(kSteerLeft);
    StartRoutine(kSteerRight, SteerRight());
}

void Controllers::unsetSteerRight() {
    isSteeringRight = false;
    StopRoutine(kSteerRight);
    StartRoutine(kSteerIdle, SteerIdle());
    steeringRightTime = 0.0f;
}

Routine Controllers::SteerLeft() {
    while (steeringLeftTime < 1.0f) {
        steeringLeftTime += Time::DeltaTime() / kSteerLockSeconds;
        // Each step blends from the value already reached, so the wheel turns faster than the ramp
        // alone. With steps of 0.5 s the ramp goes 0.1, 0.2 and the value goes -0.1, -0.28. Once
        // the ramp reaches 1 the value is exactly -1 and the loop ends.
        if (MobileCarController* target = Target())
            target->_steerValue = Lerp(target->_steerValue, -1.0f, steeringLeftTime);
        co_await EndOfFrame();
    }
}

Routine Controllers::SteerRight() {
    while (steeringRightTime < 1.0f) {
        steeringRightTime += Time::DeltaTime() / kSteerLockSeconds;
        if (MobileCarController* target = Target())
            target->_steerValue = Lerp(target->_steerValue, 1.0f, steeringRightTime);
        co_await EndOfFrame();
    }
}

Routine Controllers::SteerIdle() {
    MobileCarController* target = Target();
    if (!target) co_return;
    // The start depends on how far the wheel is turned: at 0.2 the blend begins at 0.8 and has
    // about 0.2 s to run, while from full lock it takes about a second.
    steeringIdleTime = 1.0f - std::fabs(target->_steerValue);
    // The target is fetched again after every wait because the bus may have changed meanwhile. The
    // exact comparison with zero does end the loop, since a blend clamped to 1 yields exactly 0.
    while ((target = Target()) && target->_steerValue != 0.0f) {
        steeringIdleTime += Time::DeltaTime();
        target->_steerValue = Lerp(target->_steerValue, 0.0f, steeringIdleTime);
        co_await EndOfFrame();
    }
}
