/*
 * Follows scenes from a registered builder through loading, waking and unloading. The fixture
 * registers three small scenes and a listener that notes the name of each loaded one; a fourth,
 * built in steps, is registered by the tests that need it. LoadSceneNow works at once, while for
 * known scenes LoadScene and the async calls need frames to be run before their result shows.
 * Async operations report through isDone, progress and error, which the tests read between frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneManager.h"
#include "support/CallLog.h"

using ::testing::ElementsAre;

namespace {

/// Looks another object up in Awake: proves a whole scene exists before
/// any of its components wakes up.
class FindsPartner : public Component {
public:
    void Awake() override { partnerFoundInAwake = GameObject::Find("Partner") != nullptr; }
    bool partnerFoundInAwake = false;
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterBuilder("Menu", [this](Scene&) {
            GameObject::Create("MenuThing")->AddComponent<RecordingComponent>(log, "menu");
        });
        SceneManager::RegisterBuilder("City", [](Scene&) {
            GameObject::Create("Seeker")->AddComponent<FindsPartner>();
            GameObject::Create("Partner");
        });
        SceneManager::RegisterBuilder("Hud", [](Scene&) { GameObject::Create("HudRoot"); });
        loaded = SceneManager::sceneLoaded.AddListener(
            [this](Scene& scene, LoadSceneMode) { loadedNames.push_back(scene.name()); });
    }
    // The listener captures this and the event is static, so it must go before the fixture does;
    // the token from SetUp identifies it.
    void TearDown() override { SceneManager::sceneLoaded.RemoveListener(loaded); }

    // Declared ahead of engine and so destroyed after it, because components may write their last
    // entries here while the engine shuts down.
    CallLog log;
    Engine engine;
    std::vector<std::string> loadedNames;
    Event<Scene&, LoadSceneMode>::ListenerToken loaded = 0;
};

TEST_F(SceneManagerTest, SingleLoadTakesEffectAtTheEndOfTheFrame) {
    SceneManager::LoadSceneNow("Menu");
    // Only queued: the menu stays until the frame ends, and then City replaces it and becomes
    // active.
    SceneManager::LoadScene("City");
    EXPECT_NE(GameObject::Find("MenuThing"), nullptr) << "still the menu during this frame";
    engine.Frame(0.02f);
    EXPECT_EQ(GameObject::Find("MenuThing"), nullptr);
    EXPECT_NE(GameObject::Find("Seeker"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "City");
    EXPECT_THAT(loadedNames, ElementsAre("Menu", "City"));
}

TEST_F(SceneManagerTest, EveryAwakeOfASceneSeesTheWholeScene) {
    SceneManager::LoadSceneNow("City");
    // Seeker is created before Partner, so it could not have found it had Awake run as soon as the
    // component was added.
    auto* seeker = GameObject::Find("Seeker")->GetComponent<FindsPartner>();
    EXPECT_TRUE(seeker->partnerFoundInAwake);
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload) {
    SceneManager::LoadSceneNow("City");
    SceneManager::LoadSceneNow("Hud", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "City") << "additive loads stay inactive";
    EXPECT_EQ(GameObject::Find("HudRoot")->scene()->name(), "Hud");

    auto unload = SceneManager::UnloadSceneAsync("Hud");
    engine.Frame(0.02f);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(GameObject::Find("HudRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenBuilds) {
    SceneManager::LoadSceneNow("Menu");
    auto operation = SceneManager::LoadSceneAsync("Hud", LoadSceneMode::Additive);
    std::vector<float> progress;
    // A plain builder takes three frames, reporting 0.3, 0.6 and then 1 with the objects built;
    // the limit of 4 stops a load that never ends.
    for (int i = 0; i < 4 && !operation->isDone; ++i) {
        engine.Frame(0.02f);
        progress.push_back(operation->progress);
    }
    EXPECT_TRUE(operation->isDone);
    EXPECT_THAT(progress, ElementsAre(::testing::FloatNear(0.3f, 1e-5f),
                                      ::testing::FloatNear(0.6f, 1e-5f), 1.0f));
    EXPECT_NE(GameObject::Find("HudRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MenuThing"), nullptr);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveSingleLoads) {
    SceneManager::LoadSceneNow("Menu");
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<RecordingComponent>(log, "keeper");
    // Keeper was made while Menu was active, so without this the load of City would destroy it
    // with the rest.
    SceneManager::DontDestroyOnLoad(keeper);
    log.Clear();
    SceneManager::LoadSceneNow("City");
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_THAT(log.entries, ElementsAre("menu:OnDisable", "menu:OnDestroy"));
}

TEST_F(SceneManagerTest, MovingARootToAnotherScene) {
    SceneManager::LoadSceneNow("City");
    Scene* hud = SceneManager::LoadSceneNow("Hud", LoadSceneMode::Additive);
    GameObject* seeker = GameObject::Find("Seeker");
    SceneManager::MoveGameObjectToScene(seeker, hud);
    EXPECT_EQ(seeker->scene(), hud);
    // Seeker was built by City but now belongs to Hud, so unloading Hud takes it along.
    SceneManager::UnloadSceneAsync("Hud");
    engine.Frame(0.02f);
    EXPECT_EQ(GameObject::Find("Seeker"), nullptr);
}

/// A scene built in three weighted steps; the last one fails when asked to.
void RegisterStagedTown(bool failAtTraffic) {
    // A step reports failure by returning false and puts the reason in error. Seeker is made in
    // the first step and Partner in the second, so a seeker that woke with its own step would find
    // nothing.
    SceneManager::RegisterStagedBuilder("Town", [failAtTraffic](Scene&) {
        return std::vector<SceneBuildStep>{
            {"roads", 1.0f,
             [](Scene&, std::string&) {
                 GameObject::Create("Seeker")->AddComponent<FindsPartner>();
                 return true;
             }},
            {"scenery", 3.0f,
             [](Scene&, std::string&) {
                 GameObject::Create("Partner");
                 return true;
             }},
            {"traffic", 1.0f, [failAtTraffic](Scene&, std::string& error) {
                 if (failAtTraffic) error = "no cars";
                 return !failAtTraffic;
             }}};
    });
}

TEST_F(SceneManagerTest, StagedLoadGrowsAStepAFrameAndWakesAtTheEnd) {
    RegisterStagedTown(false);
    SceneManager::LoadSceneNow("Menu");
    auto operation = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
    std::vector<float> progress;
    std::vector<bool> loadedWhileBuilding;
    while (!operation->isDone && progress.size() < 10) {
        engine.Frame(0.02f);
        // The weights add up to 5: the first frame gives 0, roads then 0.9 * 1/5 = 0.18 and
        // scenery 0.9 * 4/5 = 0.72, and the last frame runs traffic, wakes the scene and gives 1.
        progress.push_back(operation->progress);
        const Scene* town = SceneManager::GetSceneByName("Town");
        loadedWhileBuilding.push_back(town && town->IsLoaded());
    }
    ASSERT_TRUE(operation->isDone);
    EXPECT_TRUE(operation->error.empty());
    // The steps' weights, 1 : 3 : 1, over the build's 90 %.
    EXPECT_THAT(progress, ElementsAre(0.0f, ::testing::FloatNear(0.18f, 1e-5f),
                                      ::testing::FloatNear(0.72f, 1e-5f), 1.0f));
    EXPECT_THAT(loadedWhileBuilding, ElementsAre(false, false, false, true));
    auto* seeker = GameObject::Find("Seeker")->GetComponent<FindsPartner>();
    EXPECT_TRUE(seeker->partnerFoundInAwake)
        << "the first step's objects wake with the last step's, not before";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu") << "additive loads stay inactive";
    EXPECT_THAT(loadedNames, ElementsAre("Menu", "Town"));
}

TEST_F(SceneManagerTest, StagedLoadThatFailsSaysWhyAndLeavesNothing) {
    RegisterStagedTown(true);
    SceneManager::LoadSceneNow("Menu");
    auto operation = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
    for (int i = 0; i < 10 && !operation->isDone; ++i)
        engine.Frame(0.02f);
    ASSERT_TRUE(operation->isDone);
    // The failing step's name is put before its own reason.
    EXPECT_EQ(operation->error, "traffic: no cars");
    // Seeker was already made by the first step, so these checks show that a failed build is taken
    // back whole and not announced as loaded.
    EXPECT_EQ(SceneManager::GetSceneByName("Town"), nullptr);
    EXPECT_EQ(GameObject::Find("Seeker"), nullptr);
    EXPECT_THAT(loadedNames, ElementsAre("Menu"));
}

TEST_F(SceneManagerTest, StagedSceneLoadedAtOnceRunsEveryStep) {
    RegisterStagedTown(false);
    // No frame runs here: all the steps finish inside the call, and Seeker still wakes only after
    // Partner exists.
    ASSERT_NE(SceneManager::LoadSceneNow("Town"), nullptr);
    EXPECT_TRUE(GameObject::Find("Seeker")->GetComponent<FindsPartner>()->partnerFoundInAwake);
}

TEST_F(SceneManagerTest, LeavingForAnotherSceneWhileOneIsBuiltCancelsIt) {
    RegisterStagedTown(false);
    SceneManager::LoadSceneNow("Menu");
    auto operation = SceneManager::LoadSceneAsync("Town", LoadSceneMode::Additive);
    engine.Frame(0.02f);
    // After two frames only the roads step has run, so the load is caught half built.
    engine.Frame(0.02f);
    SceneManager::LoadScene("City");
    for (int i = 0; i < 5; ++i)
        engine.Frame(0.02f);
    // A cancelled load still ends as done, with an error, so code waiting on it does not hang.
    EXPECT_TRUE(operation->isDone);
    EXPECT_FALSE(operation->error.empty());
    EXPECT_EQ(SceneManager::GetSceneByName("Town"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash) {
    EXPECT_EQ(SceneManager::LoadSceneNow("Nowhere"), nullptr);
    // Done at once without a frame, so a loop that waits for isDone ends.
    auto operation = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(operation->isDone);
}

}  // namespace
