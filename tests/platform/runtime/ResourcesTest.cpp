/*
 * Tests loading JSON assets from a fixtures folder and building prefabs from registered functions.
 * The fixture points the static Resources state at that folder and listens to the log, so that a
 * failed load can be checked by its error message. TearDown puts the shared state back for the
 * tests that follow.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"

namespace {

class SeesSibling : public Component {
public:
    // Needs a parent, since the result of Parent() is used unchecked; attach it to child objects
    // only.
    void Awake() override { sawWheel = transform().Parent()->Find("Wheel") != nullptr; }
    bool sawWheel = false;
};

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Resources::ContentDir();
        Resources::SetContentDir(std::string(CITYBUS_TEST_FIXTURES_DIR) + "/resources");
        SceneManager::CreateScene("Test");
        errors = Debug::logMessageReceived.AddListener(
            [this](const std::string& message, const std::string&, LogType type) {
                // Keeps just the latest error, so each check must directly follow the load it is
                // about.
                if (type == LogType::Error) lastError = message;
            });
        // Silences the errors that the tests provoke; the listener still receives them.
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Debug::SetConsoleEnabled(true);
        // The listener captures this, so it must be gone before the fixture and its lastError are
        // destroyed.
        Debug::logMessageReceived.RemoveListener(errors);
        Resources::SetContentDir(previous);
        Resources::ClearPrefabs();
    }
    Engine engine;
    std::string previous;
    std::string lastError;
    Event<const std::string&, const std::string&, LogType>::ListenerToken errors = 0;
};

TEST_F(ResourcesTest, JsonAssetsLoadOnceByPath) {
    const nlohmann::json* asset = Resources::LoadJson("things/good");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ((*asset)["seats"], 30);
    // Compares pointers: the path with and without its extension leads to the same cached asset.
    EXPECT_EQ(Resources::LoadJson("things/good.json"), asset) << "cached";
}

TEST_F(ResourcesTest, MissingAndMalformedFilesAreLoggedErrors) {
    EXPECT_EQ(Resources::LoadJson("things/absent"), nullptr);
    EXPECT_NE(lastError.find("absent.json"), std::string::npos);
    EXPECT_EQ(Resources::LoadJson("things/broken"), nullptr);
    EXPECT_NE(lastError.find("not valid JSON"), std::string::npos);
}

TEST_F(ResourcesTest, PrefabsBuildWholeTreesBeforeAnythingWakes) {
    Resources::RegisterPrefab("Buses/", [](std::string_view path, Transform* parent) {
        // "Buses/" has 6 characters, so "Buses/Bus1" names the root "Bus1".
        GameObject* root = GameObject::Create(std::string(path.substr(6)));
        if (parent) root->transform().SetParent(parent, false);
        // Body is made before Wheel on purpose: if it woke as soon as its component was added,
        // Wheel would not exist yet and sawWheel would stay false.
        GameObject::Create("Body", root->transform())->AddComponent<SeesSibling>();
        GameObject::Create("Wheel", root->transform());
        return root;
    });
    GameObject* bus = Resources::Instantiate("Buses/Bus1");
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->name, "Bus1");
    EXPECT_TRUE(bus->transform().Find("Body")->gameObject()->GetComponent<SeesSibling>()->sawWheel);
    // No builder is registered for this prefix, so the result is null.
    EXPECT_EQ(Resources::Instantiate("Cars/Car1"), nullptr);
}

}  // namespace
