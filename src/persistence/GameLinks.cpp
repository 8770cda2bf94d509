/*
 * Forwards calls to managers that may not exist yet, through function objects held as static
 * fields of the class. Each wrapper tests its link first, because calling an empty std::function
 * throws std::bad_function_call. Commands without a link are dropped, not queued, and queries
 * answer with a fixed fallback. The links are shared by the whole program, so wiring one replaces
 * the earlier target for every caller.
 */
#include "persistence/GameLinks.h"

GameProfiles::GameProfile* GameLinks::CurrentProfile() {
    return currentProfile ? currentProfile() : nullptr;
}

// Tries the number link first, and its answer wins even where the profile object carries another
// number. Without it the number comes from CurrentProfile(), which may be null: a profile numbered
// 3 gives 3, no profile gives 0.
int GameLinks::CurrentProfileNumber() {
    if (currentProfileNumber) return currentProfileNumber();
    const GameProfiles::GameProfile* profile = CurrentProfile();
    return profile ? profile->profileNumber : 0;
}

void GameLinks::UnpauseGame() {
    if (unpauseGame) unpauseGame();
}

bool GameLinks::VehicleIsStarted(const Vehicle& vehicle) {
    return vehicleIsStarted ? vehicleIsStarted(vehicle) : false;
}

// A result of 0 can mean an unwired link as well as an empty tank.
float GameLinks::VehicleGetFuel(const Vehicle& vehicle) {
    return vehicleGetFuel ? vehicleGetFuel(vehicle) : 0.0f;
}

void GameLinks::VehicleFillUp(Vehicle& vehicle) {
    if (vehicleFillUp) vehicleFillUp(vehicle);
}

void GameLinks::VehicleSetFuel(Vehicle& vehicle, float fuel) {
    if (vehicleSetFuel) vehicleSetFuel(vehicle, fuel);
}

void GameLinks::VehicleActivate(Vehicle& vehicle) {
    if (vehicleActivate) vehicleActivate(vehicle);
}

int GameLinks::GetActiveController() {
    return getActiveController ? getActiveController() : 0;
}

void GameLinks::SetController(int type) {
    if (setController) setController(type);
}

void GameLinks::ApplyQualityLevel(int level) {
    if (applyQualityLevel) applyQualityLevel(level);
}

void GameLinks::LogEvent(const std::string& category, const std::string& action,
                         const std::string& label, int value) {
    if (logEvent) logEvent(category, action, label, value);
}

void GameLinks::OpenUrl(const std::string& url) {
    if (openUrl) openUrl(url);
}

std::string GameLinks::DeviceModel() {
    return deviceModel ? deviceModel() : std::string();
}

std::string GameLinks::GraphicsApi() {
    return graphicsApi ? graphicsApi() : std::string("Null");
}

// Assigning nullptr empties a link and destroys its callable with whatever it captured. A link
// added to the class needs a line here too, or its target survives the reset.
void GameLinks::Reset() {
    currentProfile = nullptr;
    currentProfileNumber = nullptr;
    unpauseGame = nullptr;
    vehicleIsStarted = nullptr;
    vehicleGetFuel = nullptr;
    vehicleFillUp = nullptr;
    vehicleSetFuel = nullptr;
    vehicleActivate = nullptr;
    getActiveController = nullptr;
    setController = nullptr;
    applyQualityLevel = nullptr;
    logEvent = nullptr;
    openUrl = nullptr;
    deviceModel = nullptr;
    graphicsApi = nullptr;
}
