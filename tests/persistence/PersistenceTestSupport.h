#pragma once
// Shared by the persistence and wallet tests: a fresh data folder and
// settings store, an Engine with one scene, and every process-wide piece of
// game state (settings, wallet, loaded assets, links, clock) back to its
// start.
#include <string>

#include "persistence/GameLinks.h"
#include "persistence/GameSettings.h"
#include "persistence/Inapp.h"
#include "persistence/LocalClock.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/SingleTruck.h"
#include "persistence/Trucks.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/StorageTestSupport.h"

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
        GameLinks::Reset();
        LocalClock::ResetSource();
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
