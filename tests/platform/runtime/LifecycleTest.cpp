/*
 * Checks the order and timing of component hooks as objects are created, activated, reparented and
 * destroyed. RecordingComponent writes entries such as "a:Awake" into the shared log, and each
 * test drives the engine by hand with Frame and compares the log with an exact list. Awake,
 * OnEnable and OnDisable are logged inside the call that causes them, while Start and the effects
 * of Destroy wait for a frame. Tests that care about one step clear the log first; where it is not
 * cleared, the expected list also holds the earlier entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/SceneManager.h"
#include "support/CallLog.h"

using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The engine member is constructed before SetUp runs, so the scene is made while an engine is
    // alive, and objects have a scene to go into.
    void SetUp() override { SceneManager::CreateScene("Test"); }
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* object = GameObject::Create("A");
    auto* a = object->AddComponent<RecordingComponent>(log, "a");
    // Awake and OnEnable are logged without this flag; FixedUpdate, Update and LateUpdate need it.
    a->logSteps = true;
    EXPECT_THAT(log.entries, ElementsAre("a:Awake", "a:OnEnable"));
    log.Clear();

    // The list below holds exactly one FixedUpdate, so the frame length matters: a longer delta
    // could fit more fixed steps into the frame.
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
    log.Clear();

    GameObject::Destroy(object);
    EXPECT_TRUE(log.entries.empty()) << "destruction waits for the end of the frame";
    // The doomed component may still be updated in its last frame. With step logging off, the list
    // holds just the teardown hooks.
    a->logSteps = false;
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:OnDisable", "a:OnDestroy"));
}

TEST_F(LifecycleTest, AwakeRunsForDisabledComponentsButEnableAndStartWait) {
    GameObject* object = GameObject::Create("A");
    // Must come before AddComponent: on an active object Awake would be logged at once, as in the
    // first test.
    object->SetActive(false);
    auto* a = object->AddComponent<RecordingComponent>(log, "a");
    a->SetEnabled(false);
    EXPECT_TRUE(log.entries.empty()) << "nothing wakes on an inactive object";

    object->SetActive(true);
    EXPECT_THAT(log.entries, ElementsAre("a:Awake"));
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:Awake")) << "a disabled component never starts";

    a->SetEnabled(true);
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:Awake", "a:OnEnable", "a:Start"));
}

TEST_F(LifecycleTest, ActivationReachesExactlyTheComponentsThatChange) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    GameObject* hidden = GameObject::Create("Hidden", parent->transform());
    parent->AddComponent<RecordingComponent>(log, "parent");
    child->AddComponent<RecordingComponent>(log, "child");
    auto* disabled = child->AddComponent<RecordingComponent>(log, "disabled");
    disabled->SetEnabled(false);
    hidden->AddComponent<RecordingComponent>(log, "hidden");
    // The object was active when its component was added, so its hooks so far are already in the
    // log. The frame and the Clear below remove them, together with the pending Start entries.
    hidden->SetActive(false);
    engine.Frame(0.02f);
    log.Clear();

    parent->SetActive(false);
    // "disabled" is left out because its own flag is off, and "hidden" because it was already
    // inactive. The parent's component comes before the child's.
    EXPECT_THAT(log.entries, ElementsAre("parent:OnDisable", "child:OnDisable"));
    log.Clear();

    parent->SetActive(true);
    EXPECT_THAT(log.entries, ElementsAre("parent:OnEnable", "child:OnEnable"));
    // An object's own inactive flag outlasts the parent being switched off and on again.
    EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<RecordingComponent>(log, "o");
    log.Clear();

    object->transform().SetParent(&inactive->transform());
    EXPECT_THAT(log.entries, ElementsAre("o:OnDisable"));
    // A null parent makes the object a root again, away from the inactive parent, so it is enabled
    // without any SetActive call.
    object->transform().SetParent(nullptr);
    EXPECT_THAT(log.entries, ElementsAre("o:OnDisable", "o:OnEnable"));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject* spawner = GameObject::Create("Spawner");
    auto* s = spawner->AddComponent<RecordingComponent>(log, "spawner");
    RecordingComponent* spawned = nullptr;
    s->onUpdate = [&] {
        // Spawns once; without this guard the second frame would create another object and add its
        // entries to the log.
        if (spawned) return;
        spawned = GameObject::Create("Spawned")->AddComponent<RecordingComponent>(log, "spawned");
        spawned->logSteps = true;
    };
    engine.Frame(0.02f);
    // The new component wakes inside the spawner's Update but gets neither Start nor LateUpdate in
    // that frame, although its step logging is on.
    EXPECT_THAT(log.entries, ElementsAre("spawner:Awake", "spawner:OnEnable", "spawner:Start",
                                         "spawned:Awake", "spawned:OnEnable"));
    log.Clear();
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("spawned:Start", "spawned:FixedUpdate", "spawned:Update",
                                         "spawned:LateUpdate"));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateIsGoneAfterTheFrame) {
    GameObject* victim = GameObject::Create("Victim");
    auto* v = victim->AddComponent<RecordingComponent>(log, "victim");
    GameObject* killer = GameObject::Create("Killer");
    auto* k = killer->AddComponent<RecordingComponent>(log, "killer");
    // Just one frame is run after this. A second would call Destroy again with a pointer to an
    // object that is gone.
    k->onUpdate = [&] { GameObject::Destroy(victim); };
    // The handles are taken while both targets live, since the raw pointers cannot show whether
    // their targets still exist after the frame.
    ObjectPtr<GameObject> victimHandle(victim);
    ObjectPtr<RecordingComponent> componentHandle(v);
    engine.Frame(0.02f);

    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    EXPECT_EQ(log.entries.back(), "victim:OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<RecordingComponent>(log, "child");
    ObjectPtr<GameObject> childHandle(child);
    // Lets Start run before the Clear, so that it cannot appear among the teardown entries.
    engine.Frame(0.02f);
    log.Clear();
    GameObject::Destroy(parent);
    engine.Frame(0.02f);
    EXPECT_FALSE(childHandle);
    EXPECT_THAT(log.entries, ElementsAre("child:OnDisable", "child:OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* object = GameObject::Create("Object");
    auto* a = object->AddComponent<RecordingComponent>(log, "a");
    object->AddComponent<RecordingComponent>(log, "b");
    engine.Frame(0.02f);
    log.Clear();
    // Given a component instead of an object, Destroy removes that component and leaves its
    // neighbour "b" in place.
    GameObject::Destroy(a);
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:OnDisable", "a:OnDestroy"));
    EXPECT_EQ(object->Components().size(), 1u);
}

TEST_F(LifecycleTest, HandlesNeverMatchALaterObjectInTheSameSlot) {
    GameObject* first = GameObject::Create("First");
    ObjectPtr<GameObject> stale(first);
    GameObject::Destroy(first);
    engine.Frame(0.02f);
    // Created after the first object is gone, so it can take over the freed slot. The old handle
    // must stay false even then.
    GameObject* second = GameObject::Create("Second");
    EXPECT_FALSE(stale);
    EXPECT_TRUE(ObjectPtr<GameObject>(second));
}

TEST_F(LifecycleTest, UnloadingEverythingDisablesAndDestroys) {
    GameObject::Create("Object")->AddComponent<RecordingComponent>(log, "o");
    log.Clear();
    // Works at once, with no frame in between, and reaches a component that has not had its Start
    // yet.
    SceneManager::UnloadEverything();
    EXPECT_THAT(log.entries, ElementsAre("o:OnDisable", "o:OnDestroy"));
}

}  // namespace
