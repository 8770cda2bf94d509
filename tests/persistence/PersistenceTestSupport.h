#pragma once
// Shared by the persistence and wallet tests: a fresh data folder and
// settings store, an Engine with one scene, and every process-wide piece of
// game state (settings, wallet, loaded assets, clock) back to its start; a
// stand-in for the game controller's profile in play.
#include <string>

#include "persistence/GameSettings.h"
#include "persistence/Inapp.h"
#include "persistence/LocalClock.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SingleTruck.h"
#include "persistence/Trucks.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/services/HeadlessMachine.h"
#include "platform/storage/StorageTestSupport.h"

/// The profile in play, as the game controller gives it to persistence.
class ProfileStandIn : public Component, public ProfileInPlay {
public:
    GameProfiles::GameProfile* profile = nullptr;
    int number = 0;

    GameProfiles::GameProfile* PlayedProfile() const override { return profile; }
    int PlayedProfileNumber() const override { return number; }
};

class PersistenceTest : public TempDataDirTest {
protected:
    void SetUp() override {
        TempDataDirTest::SetUp();
        ResetGameState();
        SceneManager::CreateScene(sceneName);
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Debug::SetConsoleEnabled(true);
        ResetGameState();
        TempDataDirTest::TearDown();
    }

    static void ResetGameState() {
        GameSettings::ResetInstance();
        GameSettings::OnGameSettingsChanged.Clear();
        OrvPaymentSystem::ResetInstance();
        OrvPaymentSystem::OnCoinChange.Clear();
        OrvPaymentSystem::OnCoinFailed.Clear();
        Trucks::Reset();
        SingleTruck::ClearLoaded();
        Inapp::ClearLoaded();
        Resources::ClearCache();
        LocalClock::ResetSource();
        if (HeadlessMachine::Requests* machine = HeadlessMachine::Last()) *machine = {};
    }

    /// Plays `profile` as number `number` (the profile's own without one given),
    /// on the scene object the game controller lives on.
    static ProfileStandIn* Play(GameProfiles::GameProfile* profile, int number = -1) {
        GameObject* object = GameObject::Find("GameController");
        if (!object) object = GameObject::Create("GameController");
        ProfileStandIn* played = object->GetComponent<ProfileStandIn>();
        if (!played) played = object->AddComponent<ProfileStandIn>();
        played->profile = profile;
        played->number = number >= 0 ? number : (profile ? profile->profileNumber : 0);
        return played;
    }

    /// Closes the store (flushing it) and opens it again: what a restart of
    /// the game sees.
    static void RestartStore() { SettingsStore::Close(); }

    /// Sets the local clock to a fixed moment.
    static void SetClock(int year, int month, int day, int hour = 12, int minute = 0) {
        LocalClock::SetSource([=] { return LocalDateTime{year, month, day, hour, minute, 0}; });
    }

    std::string sceneName = "Test";
    Engine engine;
};
