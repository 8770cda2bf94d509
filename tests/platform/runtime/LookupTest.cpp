/*
 * Checks the ways code finds objects, components and layers, and the random numbers. Lookups go by
 * name, tag, type, hierarchy or message, and the tests vary which objects are active or destroyed
 * between calls. NamedInstance and Singleton are also checked for what they keep from one call to
 * the next. The random test needs no engine.
 */
#include <gtest/gtest.h>

#include "hubs/NamedInstance.h"
#include "hubs/Singleton.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FindObjects.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/SceneManager.h"

namespace {

class Marker : public Component {
public:
    int messages = 0;
    void Awake() override {
        // Registered in Awake, so a component answers Ping only once it has woken.
        RegisterMessage("Ping", [this] { ++messages; });
    }
};

class Manager : public Orv::Singleton<Manager> {};

class LookupTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::CreateScene("Test"); }
    Engine engine;
};

TEST_F(LookupTest, FindSkipsInactiveObjects) {
    GameObject* hidden = GameObject::Create("Thing");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("Thing"), nullptr);
    GameObject* shown = GameObject::Create("Thing");
    EXPECT_EQ(GameObject::Find("Thing"), shown);
}

TEST_F(LookupTest, ComponentsInChildrenDepthFirstAndInactiveOnRequest) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    Marker* inA = a->AddComponent<Marker>();
    Marker* inB = b->AddComponent<Marker>();
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inA);
    // With A off the search moves on to B; passing true brings back A, the earlier child.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inB);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inA);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Marker>(), inB);
    EXPECT_EQ(b->GetComponentInParent<Marker>(), inB);
}

TEST_F(LookupTest, SendMessageReachesEveryAnsweringComponent) {
    GameObject* object = GameObject::Create("O");
    Marker* first = object->AddComponent<Marker>();
    Marker* second = object->AddComponent<Marker>();
    second->SetEnabled(false);
    EXPECT_TRUE(object->SendMessage("Ping"));
    EXPECT_EQ(first->messages, 1);
    EXPECT_EQ(second->messages, 1) << "disabled components still answer messages";
    EXPECT_FALSE(object->SendMessage("Nobody", SendMessageOptions::DontRequireReceiver));
}

TEST_F(LookupTest, NamedInstanceSearchesAgainUntilFoundAndAfterDestruction) {
    NamedInstance<Marker> accessor("Lines");
    EXPECT_EQ(accessor.Get(), nullptr);
    GameObject* lines = GameObject::Create("Lines");
    EXPECT_EQ(accessor.Get(), nullptr) << "object without the component";
    Marker* marker = lines->AddComponent<Marker>();
    // foundNow tells a fresh find from a repeated one: true on the call that first finds the
    // marker, false on the next.
    bool foundNow = false;
    EXPECT_EQ(accessor.Get(&foundNow), marker);
    EXPECT_TRUE(foundNow);
    EXPECT_EQ(accessor.Get(&foundNow), marker);
    EXPECT_FALSE(foundNow);
    GameObject::Destroy(lines);
    // Destruction takes effect in the frame; afterwards the accessor must give null, not its old
    // pointer.
    engine.Frame(0.02f);
    EXPECT_EQ(accessor.Get(), nullptr);
}

TEST_F(LookupTest, SingletonFindsTheFirstInstanceAndKeepsIt) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager* manager = GameObject::Create("M")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), manager);
    // This builder creates nothing, so a manager found after the load can only be the one made
    // before it.
    SceneManager::RegisterBuilder("Next", [](Scene&) {});
    SceneManager::LoadSceneNow("Next");
    EXPECT_EQ(Manager::Instance(), manager) << "kept across scene loads";
}

TEST_F(LookupTest, TagsAndLayers) {
    GameObject* bay = GameObject::Create("Bay");
    bay->tag = "Objective";
    EXPECT_EQ(GameObject::FindWithTag("Objective"), bay);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Objective").size(), 1u);
    Layers::SetLayerName(8, "NPC");
    Layers::SetLayerName(9, "Ground");
    EXPECT_EQ(Layers::NameToLayer("NPC"), 8);
    EXPECT_EQ(Layers::NameToLayer("Missing"), -1);
    // The unknown name adds no bit: layers 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(Layers::GetMask({"NPC", "Ground", "Missing"}), (1u << 8) | (1u << 9));
    // Set as (8, 9) and read as (9, 8), so the rule must hold both ways round, while layer 8 still
    // collides with itself.
    Layers::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Layers::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Layers::Collide(8, 9));
    EXPECT_TRUE(Layers::Collide(8, 8));
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHold) {
    auto draw = [](std::uint64_t seed) {
        Random::InitState(seed);
        std::vector<float> values;
        for (int i = 0; i < 100; ++i) {
            // Mixes whole, ranged and unit draws, so the comparison covers all three kinds from
            // one seed.
            values.push_back(static_cast<float>(Random::Range(0, 3)));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    Random::InitState(1);
    bool sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        // Whole-number ranges leave out the top: only 2, 3 and 4 may come up, and sawTop shows
        // that 4 does.
        const int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        sawTop = sawTop || v == 4;
        const float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
    }
    EXPECT_TRUE(sawTop);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
