/*
 * Exercises the animator's state machine against a small controller parsed from JSON. The fixture
 * builds an engine, then a scene, then an object whose Animator gets that controller, so tests
 * start in Idle. They set parameters or call Play and CrossFade, move time on with Advance or
 * whole engine frames, and read back state, weight and time. Expected numbers follow from the
 * lengths and durations in the JSON, so changing one there means recalculating them here. The last
 * test feeds bad JSON to the parser without the fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"

namespace {

// EXPECT_TRUE doesn't stop the run, so a parse failure is reported with its message and the tests
// go on with a default-constructed controller instead of reading an empty optional.
AnimatorController Wipers() {
    std::string error;
    // The Broken transition names no "from" state, which lets it fire from DoorOpen in the
    // condition test. Transitions without a "duration" sit beside the 0.2 s one that the blending
    // test measures.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "defaultState": "Idle",
        "states": [ { "name": "Idle", "length": 0.5, "loop": true },
                    { "name": "Wiping", "length": 1.0, "loop": true },
                    { "name": "DoorOpen", "length": 1.0 },
                    { "name": "Open", "length": 0.5 } ],
        "transitions": [
            { "from": "Idle", "to": "Wiping", "trigger": "StartWiper", "duration": 0.2 },
            { "from": "Wiping", "to": "Idle", "trigger": "StopWiper" },
            { "from": "DoorOpen", "to": "Open", "exitTime": 1.0 },
            { "to": "Idle", "bool": "Broken", "value": true },
            { "from": "Idle", "to": "DoorOpen", "floatAbove": ["Speed", 2.0] } ] })"),
                                                   error);
    EXPECT_TRUE(controller) << error;
    return controller.value_or(AnimatorController{});
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::CreateScene("Test");
        animator = GameObject::Create("Wipers")->AddComponent<Animator>();
        animator->SetController(Wipers());
    }
    // Built with the fixture, before SetUp runs, so it already exists when the scene and the
    // object are created.
    Engine engine;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    EXPECT_FALSE(animator->IsInTransition());
}

// The step that takes the transition doesn't count towards the fade: after a further 0.1 s of the
// 0.2 s duration the weight is 0.5, where counting the first 0.02 s would give 0.6. The next 0.1 s
// completes the fade, and outside a transition the weight reads 1.
TEST_F(AnimatorTest, TriggerTakesItsTransitionAndIsUsedUp) {
    animator->SetTrigger("StartWiper");
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Wiping");
    EXPECT_EQ(animator->PreviousStateName(), "Idle");
    EXPECT_FALSE(animator->GetTrigger("StartWiper"));
    animator->Advance(0.1f);
    EXPECT_NEAR(animator->TransitionWeight(), 0.5f, 1e-5f);
    animator->Advance(0.1f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->TransitionWeight(), 1.0f);
}

// StopWiper belongs to the transition that leaves Wiping, so in Idle nothing consumes it.
TEST_F(AnimatorTest, TriggerWithoutAMatchingTransitionStaysSetUntilReset) {
    animator->SetTrigger("StopWiper");
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetTrigger("StopWiper"));
    animator->ResetTrigger("StopWiper");
    EXPECT_FALSE(animator->GetTrigger("StopWiper"));
}

// DoorOpen has length 1.0 and exit time 1.0: at 0.9 it must hold, at 0.9 + 0.2 = 1.1 it has passed
// the exit.
TEST_F(AnimatorTest, ExitTimeWaitsForTheStateToPlayThrough) {
    animator->Play("DoorOpen");
    animator->Advance(0.9f);
    EXPECT_EQ(animator->CurrentStateName(), "DoorOpen");
    animator->Advance(0.2f);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
}

// The comparison is strict: a Speed of exactly 2.0 doesn't pass a threshold of 2.0. Speed is still
// 2.5 when Broken leads back to Idle, so ending there also shows that one Advance doesn't chain
// straight on to DoorOpen.
TEST_F(AnimatorTest, BoolAndFloatConditions) {
    animator->SetFloat("Speed", 2.0f);
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetFloat("Speed", 2.5f);
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "DoorOpen");
    animator->SetBool("Broken", true);
    animator->Advance(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

// Both calls act at once, with no Advance between. During a fade the current state is already the
// target, and Play cancels the fade in progress and starts at the given normalized time.
TEST_F(AnimatorTest, CrossFadeAndPlayFromCode) {
    animator->CrossFade("DoorOpen", 0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "DoorOpen");
    EXPECT_TRUE(animator->IsInTransition());
    animator->Play("Wiping", 0.25f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, UnknownStateWarnsAndChangesNothing) {
    std::vector<std::string> warnings;
    auto token =
        Debug::logMessageReceived.AddListener([&](const std::string& message, const std::string&,
                                                  LogType) { warnings.push_back(message); });
    Debug::SetConsoleEnabled(false);
    animator->Play("NoSuchState");
    animator->CrossFade("NoSuchState", 1.0f);
    Debug::SetConsoleEnabled(true);
    // The listener writes to a local vector by reference, so it must go before the vector does.
    // Removing it ahead of the assertions keeps that true even when ASSERT_EQ leaves the test
    // early.
    Debug::logMessageReceived.RemoveListener(token);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("NoSuchState"), std::string::npos);
}

TEST_F(AnimatorTest, FollowsGameTimeUnlessUnscaled) {
    Time::SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_FLOAT_EQ(animator->StateSeconds(), 0.0f);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    engine.RunFrames(10);
    EXPECT_NEAR(animator->StateSeconds(), 0.2f, 1e-4f);
}

// The texts are all valid JSON, so parse succeeds and the refusal has to come from FromJson. A
// fresh error string per case keeps one message from hiding a missing one later.
TEST(AnimatorControllerTest, RejectsMalformedControllers) {
    const char* cases[] = {
        R"([])",
        R"({ "states": [] })",
        R"({ "states": [ { "length": 1 } ] })",
        R"({ "states": [ { "name": "A" }, { "name": "A" } ] })",
        R"({ "states": [ { "name": "A", "length": "long" } ] })",
        R"({ "states": [ { "name": "A" } ], "defaultState": "B" })",
        R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "B" } ] })",
        R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "A", "trigger": 3 } ] })",
        R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "A", "floatAbove": 1 } ] })",
    };
    for (const char* text : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
