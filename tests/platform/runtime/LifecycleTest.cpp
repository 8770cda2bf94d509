/*
 * Pins down when the engine calls each component hook and which objects count as active. Many
 * tests attach recording components, which write entries such as "a:Awake" into a shared log, then
 * change the scene, run whole frames and compare the log's exact order. Clearing the log between
 * steps keeps earlier hooks out of the next comparison. Waking, enabling and disabling show in the
 * log at once, while Start and the effect of Destroy wait for a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/runtime/AwakeDeferral.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/SceneManager.h"
#include "support/CallLog.h"

using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The engine member is built before SetUp runs, so the scene is created with an engine already
    // in place.
    void SetUp() override { SceneManager::CreateScene("Test"); }
    CallLog log;  // outlives the engine, whose shutdown still logs
    Engine engine;
};

TEST_F(LifecycleTest, HooksRunInEngineOrder) {
    GameObject* object = GameObject::Create("A");
    auto* a = object->AddComponent<RecordingComponent>(log, "a");
    // Turns on entries for the per-frame hooks; without it, as in later tests, a frame logs Start
    // but no Update.
    a->logSteps = true;
    EXPECT_THAT(log.entries, ElementsAre("a:Awake", "a:OnEnable"));
    log.Clear();

    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
    log.Clear();

    GameObject::Destroy(object);
    EXPECT_TRUE(log.entries.empty()) << "destruction waits for the end of the frame";
    // Keeps the last frame's step hooks, if they still run, out of the comparison below.
    a->logSteps = false;
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("a:OnDisable", "a:OnDestroy"));
}

TEST_F(LifecycleTest, AwakeRunsForDisabledComponentsButEnableAndStartWait) {
    GameObject* object = GameObject::Create("A");
    object->SetActive(false);
    auto* a = object->AddComponent<RecordingComponent>(log, "a");
    // With both object and component off, turning on the object alone must give Awake and nothing
    // more.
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
    // Awake and already switched off here, so toggling the parent must not send it a second
    // OnDisable or an OnEnable.
    disabled->SetEnabled(false);
    hidden->AddComponent<RecordingComponent>(log, "hidden");
    // Off by its own flag, so it stays inactive when the parent comes back.
    hidden->SetActive(false);
    engine.Frame(0.02f);
    log.Clear();

    parent->SetActive(false);
    EXPECT_THAT(log.entries, ElementsAre("parent:OnDisable", "child:OnDisable"));
    log.Clear();

    parent->SetActive(true);
    EXPECT_THAT(log.entries, ElementsAre("parent:OnEnable", "child:OnEnable"));
    EXPECT_FALSE(hidden->ActiveInHierarchy());
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    GameObject* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<RecordingComponent>(log, "o");
    log.Clear();

    // SetParent alone changes the effective state: the object's own flag stays on, so returning it
    // to the root enables it again, with no frame in between.
    object->transform().SetParent(&inactive->transform());
    EXPECT_THAT(log.entries, ElementsAre("o:OnDisable"));
    object->transform().SetParent(nullptr);
    EXPECT_THAT(log.entries, ElementsAre("o:OnDisable", "o:OnEnable"));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    GameObject* spawner = GameObject::Create("Spawner");
    auto* s = spawner->AddComponent<RecordingComponent>(log, "spawner");
    RecordingComponent* spawned = nullptr;
    s->onUpdate = [&] {
        // Update runs in both frames, so the guard keeps the second from spawning another object.
        if (spawned) return;
        spawned = GameObject::Create("Spawned")->AddComponent<RecordingComponent>(log, "spawned");
        spawned->logSteps = true;
    };
    engine.Frame(0.02f);
    // The new object wakes inside the spawner's Update, but its Start, and with it every step
    // hook, waits for the next frame.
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
    k->onUpdate = [&] { GameObject::Destroy(victim); };
    // Handles are needed for the checks after the frame, since the raw pointers dangle once the
    // object is gone.
    ObjectPtr<GameObject> victimHandle(victim);
    ObjectPtr<RecordingComponent> componentHandle(v);
    engine.Frame(0.02f);

    EXPECT_FALSE(victimHandle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    // Only the last entry is compared, as the log also holds the waking and starting of both
    // components.
    EXPECT_EQ(log.entries.back(), "victim:OnDestroy");
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<RecordingComponent>(log, "child");
    ObjectPtr<GameObject> childHandle(child);
    engine.Frame(0.02f);
    log.Clear();
    // Only the parent is named; the child's hooks still run, OnDisable before OnDestroy.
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
    // Second may take the place First left, and a handle that checked only the place would then
    // come alive again.
    GameObject* second = GameObject::Create("Second");
    EXPECT_FALSE(stale);
    EXPECT_TRUE(ObjectPtr<GameObject>(second));
}

/// Logs only the per-frame hooks it has: Update here, the others in the
/// classes below (one inherits its hooks, one has none).
class UpdateOnly : public Component {
public:
    UpdateOnly(CallLog& log, std::string who) : log_(log), who_(std::move(who)) {}
    void Update() override { log_.Add(who_, "Update"); }

protected:
    CallLog& log_;
    std::string who_;
};
class InheritsUpdateAddsLateUpdate : public UpdateOnly {
public:
    using UpdateOnly::UpdateOnly;
    void LateUpdate() override { log_.Add(who_, "LateUpdate"); }
};
// Overrides nothing itself, so its hook mask has to come from the inherited overrides.
class InheritsEverything : public InheritsUpdateAddsLateUpdate {
public:
    using InheritsUpdateAddsLateUpdate::InheritsUpdateAddsLateUpdate;
};
class FixedOnly : public Component {
public:
    FixedOnly(CallLog& log, std::string who) : log_(log), who_(std::move(who)) {}
    void FixedUpdate() override { log_.Add(who_, "FixedUpdate"); }

private:
    CallLog& log_;
    std::string who_;
};
class NoHooks : public Component {};

TEST_F(LifecycleTest, EachHookReachesTheComponentsThatHaveItInCreationOrder) {
    EXPECT_EQ(Component::HooksOf<NoHooks>(), 0);
    EXPECT_EQ(Component::HooksOf<InheritsEverything>(),
              Component::kUpdateHook | Component::kLateUpdateHook);
    GameObject* object = GameObject::Create("Object");
    object->AddComponent<InheritsEverything>(log, "a");
    object->AddComponent<NoHooks>();
    auto* b = object->AddComponent<FixedOnly>(log, "b");
    GameObject::Create("Other")->AddComponent<UpdateOnly>(log, "c");
    auto* d = object->AddComponent<InheritsUpdateAddsLateUpdate>(log, "d");
    engine.Frame(0.02f);
    // Each hook runs across all components before the next hook begins. Order follows creation,
    // not the owning object: c sits on another object yet updates between a and d.
    EXPECT_THAT(log.entries, ElementsAre("b:FixedUpdate", "a:Update", "c:Update", "d:Update",
                                         "a:LateUpdate", "d:LateUpdate"));

    // Removed components leave every list; later ones keep their order.
    GameObject::Destroy(b);
    // Disabled through a whole frame, then enabled after f was added: d must still update before
    // f, so re-enabling restores its creation place instead of appending it.
    d->SetEnabled(false);
    engine.Frame(0.02f);
    object->AddComponent<FixedOnly>(log, "e");
    object->AddComponent<UpdateOnly>(log, "f");
    d->SetEnabled(true);
    log.Clear();
    engine.Frame(0.02f);
    EXPECT_THAT(log.entries, ElementsAre("e:FixedUpdate", "a:Update", "c:Update", "d:Update",
                                         "f:Update", "a:LateUpdate", "d:LateUpdate"));
    // Seven were added and b destroyed: a, the one without hooks, c, d, e and f remain.
    EXPECT_EQ(engine.ComponentCount(), 6u);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", root->transform());
    GameObject* leaf = GameObject::Create("Leaf", middle->transform());
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    struct Step {
        const char* what;
        // The steps capture by reference, so the last one can point leaf at a new object and the
        // check after it sees that one.
        std::function<void()> change;
        bool middleActive;
        bool leafActive;
    };
    // The steps build on each other, so their order matters. Turning leaf off under an inactive
    // root shows no change at first, but its own flag is kept and holds it off once root is on.
    // Made a root later, leaf is active again because only its ancestors had switched it off.
    const Step steps[] = {
        {"root off", [&] { root->SetActive(false); }, false, false},
        {"leaf off under an inactive root", [&] { leaf->SetActive(false); }, false, false},
        {"root on, leaf still off", [&] { root->SetActive(true); }, true, false},
        {"leaf on", [&] { leaf->SetActive(true); }, true, true},
        {"middle moved under an inactive object",
         [&] {
             elsewhere->SetActive(false);
             middle->transform().SetParent(&elsewhere->transform());
         },
         false, false},
        {"that object on", [&] { elsewhere->SetActive(true); }, true, true},
        {"middle back under the root, root off",
         [&] {
             middle->transform().SetParent(&root->transform());
             root->SetActive(false);
         },
         false, false},
        {"leaf made a root", [&] { leaf->transform().SetParent(nullptr); }, false, true},
        {"a new child of the inactive middle",
         [&] { leaf = GameObject::Create("New", middle->transform()); }, false, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(middle->ActiveInHierarchy(), step.middleActive) << step.what;
        EXPECT_EQ(leaf->ActiveInHierarchy(), step.leafActive) << step.what;
    }
}

TEST_F(LifecycleTest, ActivationDuringADeferredBuildShowsAtOnce) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    {
        // While this object lives a deferred build is under way, yet the active state must follow
        // each change at once; the inner block ends it before the last check.
        AwakeDeferral deferral;
        parent->SetActive(false);
        EXPECT_FALSE(child->ActiveInHierarchy());
        parent->SetActive(true);
        EXPECT_TRUE(child->ActiveInHierarchy());
    }
    EXPECT_TRUE(child->ActiveInHierarchy());
}

TEST_F(LifecycleTest, UnloadingEverythingDisablesAndDestroys) {
    GameObject::Create("Object")->AddComponent<RecordingComponent>(log, "o");
    log.Clear();
    // No frame is run: this call itself disables and destroys before it returns.
    SceneManager::UnloadEverything();
    EXPECT_THAT(log.entries, ElementsAre("o:OnDisable", "o:OnDestroy"));
}

}  // namespace
