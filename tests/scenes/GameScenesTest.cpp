/*
 * Shows that what the start scene sets up outlives it: a second, empty scene is loaded after it,
 * and the three managers must still be found through their static GetInstance calls.
 */
#include <gtest/gtest.h>

#include "core/GameController.h"
#include "hubs/GameEvents.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneManager.h"
#include "scenes/GameScenes.h"
#include "vehicle/VehiclesManager.h"

TEST(GameScenes, TheStartSceneHoldsTheManagersForTheWholeRun) {
    Engine engine;
    GameScenes::RegisterAll();
    ASSERT_NE(SceneManager::LoadSceneNow(GameScenes::kStartScene), nullptr);
    SceneManager::RegisterBuilder("Empty", [](Scene&) {});
    SceneManager::LoadSceneNow("Empty");
    EXPECT_NE(GameEvents::GetInstance(), nullptr);
    EXPECT_NE(GameController::GetInstance(), nullptr);
    EXPECT_NE(VehiclesManager::GetInstance(), nullptr);
}
