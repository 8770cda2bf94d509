/*
 * Forwards the controller's calls to function objects that other parts of the game may or may not
 * have set. Each wrapper goes through one of two helpers, which test the link first, because
 * calling an empty std::function throws std::bad_function_call. Links are static and shared by the
 * whole program, so a link set once stays in force until it is replaced or Reset clears it.
 */
#include "core/GameControllerLinks.h"

namespace {

// Result is deduced from the absent argument as well as used for the return, so the fallback must
// have the link's exact answer type; that is why optional answers pass std::optional<int>() and
// not std::nullopt.
template <class Result, class Link, class... Args>
Result Call(const Link& link, Result absent, Args&&... args) {
    return link ? link(std::forward<Args>(args)...) : absent;
}

template <class Link, class... Args>
void Run(const Link& link, Args&&... args) {
    if (link) link(std::forward<Args>(args)...);
}

}  // namespace

using L = GameControllerLinks;

bool L::ShowPause() {
    // False tells OnApplicationPause that no pause screen took over, so it pauses the game itself.
    return Call(showPause, false);
}
void L::SetTimer(float seconds) {
    Run(setTimer, seconds);
}
void L::ShowOnPosition() {
    Run(showOnPosition);
}
void L::HideOnPosition() {
    Run(hideOnPosition);
}
void L::HideProgressBar() {
    Run(hideProgressBar);
}
void L::ShowEndPanel() {
    Run(showEndPanel);
}
void L::ShowTimeLostPanel() {
    Run(showTimeLostPanel);
}
void L::ShowCollisionLostPanel(int collisionCounter) {
    Run(showCollisionLostPanel, collisionCounter);
}
void L::UpdatePassangersCount(int count) {
    Run(updatePassangersCount, count);
}
void L::RestartStars() {
    Run(restartStars);
}
void L::ShowRedLight() {
    Run(showRedLight);
}
void L::InitHud() {
    Run(initHud);
}
bool L::IsExamMode() {
    return Call(isExamMode, false);
}
int L::CurrentTruckPassengersPerStop() {
    return Call(currentTruckPassengersPerStop, 0);
}
bool L::AdvanceToNextLevel() {
    return Call(advanceToNextLevel, false);
}
std::optional<int> L::LevelCheckpoints() {
    // An empty optional differs from 0: uiStopEngine treats it as a loss, while 0 could match a
    // count of 0.
    return Call(levelCheckpoints, std::optional<int>());
}
void L::RestartTraffic() {
    Run(restartTraffic);
}
void L::OfferRating() {
    Run(offerRating);
}
void L::LogScene(const std::string& sceneName) {
    Run(logScene, sceneName);
}
void L::StartSocialServices() {
    Run(startSocialServices);
}
void L::KeepScreenAwake(bool awake) {
    Run(keepScreenAwake, awake);
}
std::optional<int> L::SystemMemoryMegabytes() {
    return Call(systemMemoryMegabytes, std::optional<int>());
}
void L::CaptureScreenshot(const std::string& name, int superSize) {
    Run(captureScreenshot, name, superSize);
}

// A newly added link needs a line here too, or its target would survive the reset.
void L::Reset() {
    showPause = nullptr;
    setTimer = nullptr;
    showOnPosition = nullptr;
    hideOnPosition = nullptr;
    hideProgressBar = nullptr;
    showEndPanel = nullptr;
    showTimeLostPanel = nullptr;
    showCollisionLostPanel = nullptr;
    updatePassangersCount = nullptr;
    restartStars = nullptr;
    showRedLight = nullptr;
    initHud = nullptr;
    isExamMode = nullptr;
    currentTruckPassengersPerStop = nullptr;
    advanceToNextLevel = nullptr;
    levelCheckpoints = nullptr;
    restartTraffic = nullptr;
    offerRating = nullptr;
    logScene = nullptr;
    startSocialServices = nullptr;
    keepScreenAwake = nullptr;
    systemMemoryMegabytes = nullptr;
    captureScreenshot = nullptr;
}
