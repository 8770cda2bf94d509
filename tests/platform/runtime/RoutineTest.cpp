/*
 * Tests coroutine routines: when waits resume, how routines nest, and what ends them. Worker
 * supplies small routines that log a word and the current frame number, or count ticks, and the
 * fixture steps the engine in fixed frames. StartRoutine runs a routine at once up to its first
 * wait, so such entries carry the frame in which it was started. Stopping, deactivation,
 * destruction and exceptions are checked through the tick count and the number of routines the
 * engine still runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"

using ::testing::ElementsAre;

namespace {

// The frame numbers expected below depend on this length: a wait of 0.1 seconds takes 0.1 / 0.02 =
// 5 frames.
constexpr float kFrame = 0.02f;

/// A component whose routines write what happened, stamped with the frame.
class Worker : public Component {
public:
    std::vector<std::string> log;

    void Note(const std::string& what) {
        log.push_back(what + "@" + std::to_string(Time::FrameCount()));
    }

    Routine Wait(float seconds) {
        Note("begin");
        co_await WaitForSeconds(seconds);
        Note("end");
    }
    Routine WaitReal(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        Note("real");
    }
    // Passes through three phases of the frame. Started after frame 1, it logs "next" and
    // "end-of-frame" in frame 2, but "fixed" in frame 3, because the fixed step of frame 2 is over
    // by then.
    Routine Steps() {
        co_await NextFrame();
        Note("next");
        co_await EndOfFrame();
        Note("end-of-frame");
        co_await NextFixedStep();
        Note("fixed");
    }
    Routine Inner() {
        Note("inner-begin");
        co_await WaitForSeconds(0.1f);
        Note("inner-end");
    }
    Routine Outer() {
        Note("outer-begin");
        co_await Inner();
        Note("outer-after");
    }
    // Has no end of its own, so it stops only from outside. Every running copy adds to the same
    // counter of its worker.
    Routine Forever() {
        while (true) {
            co_await NextFrame();
            ++ticks;
        }
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // The exception from the inner routine comes out of the co_await, so the line after it is not
    // reached.
    Routine AwaitsThrowing() {
        co_await Throws();
        Note("never");
    }
    int ticks = 0;
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::CreateScene("Test");
        object = GameObject::Create("Worker");
        worker = object->AddComponent<Worker>();
    }
    /// Frames until the worker logs `what`; returns the game time then.
    float RunUntilLogged(const std::string& prefix, int maxFrames = 1000) {
        // Scans the whole log after each frame, so an old entry with the same prefix ends the
        // search at once.
        for (int i = 0; i < maxFrames; ++i) {
            engine.Frame(kFrame);
            for (const auto& entry : worker->log) {
                // With position 0, rfind tests just the start of the entry. The added "@" keeps
                // "end" from matching "end-of-frame@2".
                if (entry.rfind(prefix + "@", 0) == 0) return Time::GameTime();
            }
        }
        // Game time is not negative, so callers can tell a timeout from a result.
        return -1.0f;
    }
    Engine engine;
    GameObject* object = nullptr;
    Worker* worker = nullptr;
};

TEST_F(RoutineTest, WaitForSecondsFollowsTheTimeScale) {
    struct Case {
        float scale;
        float realSecondsExpected;
    };
    // At scale 0.9 one game second takes 1 / 0.9, about 1.11 real seconds.
    for (Case c : {Case{1.0f, 1.0f}, Case{0.9f, 1.0f / 0.9f}}) {
        Time::SetTimeScale(c.scale);
        // Without this the second case would find the "end" of the first and return after one
        // frame.
        worker->log.clear();
        const double realStart = Time::RealtimeSinceStartupAsDouble();
        (void)worker->StartRoutine(worker->Wait(1.0f));
        ASSERT_GE(RunUntilLogged("end"), 0.0f);
        const double realTaken = Time::RealtimeSinceStartupAsDouble() - realStart;
        // A wait can end only on a frame, so the result may be late by up to one frame; the small
        // extra absorbs rounding.
        EXPECT_NEAR(realTaken, c.realSecondsExpected, kFrame + 1e-4) << "scale " << c.scale;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTime) {
    Time::SetTimeScale(0.0f);
    (void)worker->StartRoutine(worker->Wait(0.1f));
    (void)worker->StartRoutine(worker->WaitReal(0.1f));
    engine.RunFrames(50, kFrame);
    // The real-time wait ends after 5 frames although game time stands still. The other has made
    // no progress after 50 frames.
    EXPECT_THAT(worker->log, ElementsAre("begin@0", "real@5"));
    Time::SetTimeScale(1.0f);
    engine.RunFrames(10, kFrame);
    // The frozen frames count for nothing: the full 5 frames are still needed after frame 50,
    // which gives 55.
    EXPECT_EQ(worker->log.back(), "end@55");
}

TEST_F(RoutineTest, FrameWaitsResumeAtTheirPhases) {
    engine.Frame(kFrame);
    (void)worker->StartRoutine(worker->Steps());
    engine.RunFrames(3, kFrame);
    EXPECT_THAT(worker->log, ElementsAre("next@2", "end-of-frame@2", "fixed@3"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNested) {
    (void)worker->StartRoutine(worker->Outer());
    // No frame has run yet: starting the outer routine also runs the inner one up to its wait.
    EXPECT_THAT(worker->log, ElementsAre("outer-begin@0", "inner-begin@0"));
    RunUntilLogged("outer-after");
    // The outer routine goes on in the same frame in which the inner one ends, with no frame lost
    // between them.
    EXPECT_THAT(worker->log,
                ElementsAre("outer-begin@0", "inner-begin@0", "inner-end@5", "outer-after@5"));
}

TEST_F(RoutineTest, StoppedByNameAndByHandle) {
    RoutineHandle handle = worker->StartRoutine(worker->Forever());
    (void)worker->StartRoutine("Named", worker->Forever());
    engine.RunFrames(2, kFrame);
    // Two routines over two frames make 4 ticks. After one is stopped, two more frames add 2, and
    // after both are stopped the count stays at 6.
    EXPECT_EQ(worker->ticks, 4);
    EXPECT_TRUE(worker->IsRoutineRunning("Named"));

    worker->StopRoutine("Named");
    EXPECT_FALSE(worker->IsRoutineRunning("Named"));
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(worker->ticks, 6);

    worker->StopRoutine(handle);
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(worker->ticks, 6);
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutines) {
    (void)worker->StartRoutine(worker->Forever());
    engine.RunFrames(1, kFrame);
    const int ticksBefore = worker->ticks;
    object->SetActive(false);
    // Switched back on with no frame between, so the routines must end at deactivation itself and
    // not at the next frame.
    object->SetActive(true);
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(worker->ticks, ticksBefore) << "a deactivated object's routines end for good";

    (void)worker->StartRoutine(worker->Forever());
    GameObject::Destroy(object);
    engine.RunFrames(3, kFrame);
    // The worker is destroyed by now and must not be read, so the engine's own count is checked
    // instead.
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    (void)worker->StartRoutine(worker->Forever());
    worker->SetEnabled(false);
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(worker->ticks, 3);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    object->SetActive(false);
    // The refused start returns a null handle, and the routine is not left behind in the engine.
    EXPECT_TRUE(worker->StartRoutine(worker->Forever()).IsNull());
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineEndsWithWhatAwaitsIt) {
    (void)worker->StartRoutine(worker->AwaitsThrowing());
    // The throw happens in the first of these frames. It must not escape from Frame, and it ends
    // the awaiting routine as well.
    engine.RunFrames(3, kFrame);
    EXPECT_EQ(engine.Routines().RunningCount(), 0u);
    EXPECT_TRUE(worker->log.empty());
}

}  // namespace
