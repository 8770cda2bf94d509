/*
 * Routes each call from the bus-line code either to a replaceable function object or to a built-in
 * fallback. The links are static and shared by the whole program, so a link stays in force until
 * it is replaced or Reset clears it. Queries mostly go through Ask, which returns the link's
 * answer or runs the fallback. Actions test their link first and return after calling it, so a set
 * link replaces the built-in effect instead of adding to it. Fallbacks that need the game
 * controller look it up on each call and give null, zero or false, or do nothing, when there is
 * none.
 */
#include "busline/BusLineLinks.h"

#include <utility>

#include "busline/BusLine.h"
#include "busline/BusStop.h"
#include "core/GameController.h"
#include "menus/SpritesAtlas.h"
#include "platform/animation/Animator.h"
#include "platform/runtime/GameObject.h"
#include "vehicle/Vehicle.h"

namespace {

/// The link's answer when it is set, else what `otherwise` finds.
template <class Fn, class Otherwise, class... Args>
auto Ask(const Fn& link, Otherwise otherwise, Args&&... args) {
    // The fallback is a callable, so it runs only when the link is unset, and calling an empty
    // std::function would throw. Both branches must convert to one common type, which becomes the
    // return type.
    return link ? link(std::forward<Args>(args)...) : otherwise();
}

// For actions with no built-in effect: an unset link makes the call do nothing.
template <class Fn, class... Args>
void Tell(const Fn& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

// Looked up again on each call rather than cached, so the fallbacks follow a controller that
// appears or goes away.
GameController* Game() {
    return GameController::GetInstance();
}

Animator* AnimatorOn(GameObject& target) {
    return target.GetComponent<Animator>();
}

}  // namespace

bool BusLineLinks::HasGameController() {
    return Ask(hasGameController, [] { return Game() != nullptr; });
}
BusStop* BusLineLinks::CurrentBusStop() {
    return Ask(currentBusStop,
               []() -> BusStop* { return Game() ? Game()->currentBusStop.Get() : nullptr; });
}
void BusLineLinks::SetCurrentBusStop(BusStop* stop) {
    // Returning the void call ends the method here, so with a link set the controller's own field
    // is not written.
    if (setCurrentBusStop) return setCurrentBusStop(stop);
    if (GameController* game = Game()) game->currentBusStop = stop;
}
BusLine* BusLineLinks::CurrentLine() {
    return Ask(currentLine,
               []() -> BusLine* { return Game() ? Game()->currentLine.Get() : nullptr; });
}
Vehicle* BusLineLinks::CurrentVehicle() {
    return Ask(currentVehicle,
               []() -> Vehicle* { return Game() ? Game()->currentVehicle.Get() : nullptr; });
}
float BusLineLinks::LineTime() {
    return Ask(lineTime, [] { return Game() ? Game()->time : 0.0f; });
}
float BusLineLinks::Satisfaction() {
    return Ask(satisfaction, [] { return Game() ? Game()->satisfaction : 0.0f; });
}
int BusLineLinks::LineMaxPassangers() {
    return Ask(lineMaxPassangers, [] { return Game() ? Game()->lineMaxPassangers : 0; });
}
void BusLineLinks::AddLineMaxPassanger() {
    if (addLineMaxPassanger) return addLineMaxPassanger();
    if (GameController* game = Game()) ++game->lineMaxPassangers;
}
bool BusLineLinks::IsReturningToTerminal() {
    return Ask(isReturningToTerminal, [] { return Game() && Game()->isReturningToTerminal; });
}
int BusLineLinks::CityLevelReq() {
    // The fallback is 0 even when a game controller exists; only a link can supply another value.
    return Ask(cityLevelReq, [] { return 0; });
}
void BusLineLinks::RequestSelectMap() {
    if (requestSelectMap) return requestSelectMap();
    if (GameController* game = Game()) game->showSelectMap = true;
}
void BusLineLinks::ActivateTrigger(Vehicle& vehicle) {
    if (activateTrigger) return activateTrigger(vehicle);
    vehicle.ActivateTrigger();
}
void BusLineLinks::DeactivateTrigger(Vehicle& vehicle) {
    if (deactivateTrigger) return deactivateTrigger(vehicle);
    vehicle.DeactivateTrigger();
}
int BusLineLinks::TotalPassangers(const Vehicle& vehicle) {
    return Ask(
        totalPassangers, [&] { return vehicle.totalPassangers; }, vehicle);
}
SingleTruck* BusLineLinks::Truck(const Vehicle& vehicle) {
    return Ask(
        truck, [&] { return vehicle.truckObject; }, vehicle);
}
// Has no link of its own: it combines CurrentVehicle and Truck, so setting either of those links
// changes its answer. The null check is needed because Truck takes a reference.
SingleTruck* BusLineLinks::CurrentTruck() {
    const Vehicle* vehicle = CurrentVehicle();
    return vehicle ? Truck(*vehicle) : nullptr;
}
bool BusLineLinks::CanKneel(const Vehicle& vehicle) {
    return Ask(
        canKneel, [&] { return !vehicle.movableWheels.empty(); }, vehicle);
}
bool BusLineLinks::HasPlatform(const Vehicle& vehicle) {
    return Ask(
        hasPlatform, [&] { return static_cast<bool>(vehicle.platform); }, vehicle);
}
int BusLineLinks::DoorCount(const Vehicle& vehicle) {
    // The cast keeps both branches of Ask as int; with a plain size() the common type would be the
    // unsigned size type.
    return Ask(
        doorCount, [&] { return static_cast<int>(vehicle.doors.size()); }, vehicle);
}
void BusLineLinks::SetAnimatorTrigger(GameObject& target, const std::string& name) {
    if (setAnimatorTrigger) return setAnimatorTrigger(target, name);
    if (Animator* animator = AnimatorOn(target)) animator->SetTrigger(name);
}
void BusLineLinks::SetAnimatorBool(GameObject& target, const std::string& name, bool value) {
    if (setAnimatorBool) return setAnimatorBool(target, name, value);
    if (Animator* animator = AnimatorOn(target)) animator->SetBool(name, value);
}
void BusLineLinks::PlayAnimatorState(GameObject& target, const std::string& state) {
    if (playAnimatorState) return playAnimatorState(target, state);
    Animator* animator = AnimatorOn(target);
    // The state is checked first, so a target whose controller lacks it is left as it was. A link
    // gets the name without this check.
    if (animator && animator->HasState(state)) animator->Play(state);
}
std::vector<SingleTruck*> BusLineLinks::GarageBuses() {
    // Without a link the list is empty, so callers can loop over it with no special case.
    return Ask(garageBuses, [] { return std::vector<SingleTruck*>{}; });
}
std::string BusLineLinks::Sprite(const std::string& atlas, const std::string& name) {
    return Ask(
        sprite, [&] { return SpritesAtlas::GetInstance().GetSprite(atlas, name); }, atlas, name);
}
void BusLineLinks::ShowTutorial(const std::string& id) {
    Tell(showTutorial, id);
}
void BusLineLinks::CheckRate() {
    Tell(checkRate);
}

void BusLineLinks::Reset() {
    hasGameController = nullptr;
    currentBusStop = nullptr;
    setCurrentBusStop = nullptr;
    currentLine = nullptr;
    currentVehicle = nullptr;
    lineTime = nullptr;
    satisfaction = nullptr;
    lineMaxPassangers = nullptr;
    addLineMaxPassanger = nullptr;
    isReturningToTerminal = nullptr;
    cityLevelReq = nullptr;
    requestSelectMap = nullptr;
    activateTrigger = nullptr;
    deactivateTrigger = nullptr;
    totalPassangers = nullptr;
    truck = nullptr;
    canKneel = nullptr;
    hasPlatform = nullptr;
    doorCount = nullptr;
    setAnimatorTrigger = nullptr;
    setAnimatorBool = nullptr;
    playAnimatorState = nullptr;
    garageBuses = nullptr;
    sprite = nullptr;
    showTutorial = nullptr;
    checkRate = nullptr;
}
