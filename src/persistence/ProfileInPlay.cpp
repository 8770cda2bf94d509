/*
 * Looks the scene object up by name on each call and reads the profile from its ProfileInPlay
 * component; no pointer is kept between calls, so a replaced game controller is picked up at once.
 */
#include "persistence/ProfileInPlay.h"

#include "platform/runtime/GameObject.h"

namespace {
/// The scene object the game controller lives on.
constexpr const char* kGameControllerObject = "GameController";
}  // namespace

ProfileInPlay* ProfileInPlay::Find() {
    GameObject* object = GameObject::Find(kGameControllerObject);
    return object ? object->GetComponent<ProfileInPlay>() : nullptr;
}

GameProfiles::GameProfile* ProfileInPlay::Profile() {
    const ProfileInPlay* played = Find();
    return played ? played->PlayedProfile() : nullptr;
}

int ProfileInPlay::Number() {
    const ProfileInPlay* played = Find();
    return played ? played->PlayedProfileNumber() : 0;
}
