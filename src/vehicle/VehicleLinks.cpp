/*
 * Forwards each call to its link when one is set and otherwise does nothing or returns a neutral
 * answer. The test before each call matters because invoking an empty std::function throws. The
 * links are static, so the whole program shares them.
 */
#include "vehicle/VehicleLinks.h"

void VehicleLinks::PlaySoundGroup(const std::string& group, float volume) {
    if (playSoundGroup) playSoundGroup(group, volume);
}

void VehicleLinks::StopAudioBus(const std::string& bus) {
    if (stopAudioBus) stopAudioBus(bus);
}

void VehicleLinks::PlayClip(const std::string& clip) {
    if (playClip) playClip(clip);
}

bool VehicleLinks::ShowsRedLight(const GameObject& stopLine) {
    return showsRedLight ? showsRedLight(stopLine) : false;
}

void VehicleLinks::CheckAchievement(const std::string& event) {
    if (checkAchievement) checkAchievement(event);
}

std::optional<VehicleLinks::Pose> VehicleLinks::GarageSpawnPoint() {
    return garageSpawnPoint ? garageSpawnPoint() : std::nullopt;
}

int VehicleLinks::PassengersAboard(const Vehicle& vehicle) {
    return passengersAboard ? passengersAboard(vehicle) : 0;
}

void VehicleLinks::SetMaterial(GameObject& object, const std::shared_ptr<Material>& material) {
    if (setMaterial) setMaterial(object, material);
}

// A link added to the class has to be cleared here too, or it keeps its callable and captures
// after a reset.
void VehicleLinks::Reset() {
    playSoundGroup = nullptr;
    stopAudioBus = nullptr;
    playClip = nullptr;
    showsRedLight = nullptr;
    checkAchievement = nullptr;
    garageSpawnPoint = nullptr;
    passengersAboard = nullptr;
    setMaterial = nullptr;
}
