#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/ObjectPtr.h"
#include "platform/runtime/Routine.h"

class Component;

/// Runs every started timed routine, in start order, at the phase of the
/// frame its wait names. Owned by the Engine; components reach it through
/// `Component::StartRoutine` and friends.
class RoutineScheduler {
public:
    enum class WaitKind { None = 0, GameTime, RealTime, NextFrame, EndOfFrame, FixedStep, Until };

    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` for `owner` and runs it at once up to its first wait.
    RoutineHandle Start(Component& owner, std::string name, Routine routine);
    void Stop(RoutineHandle handle);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    bool IsRunning(const Component& owner, std::string_view name) const;
    std::size_t RunningCount() const;

    /// Frame phase (after Update): next-frame, game-time, real-time and
    /// condition waits set in an earlier frame.
    void RunFramePhase(std::uint64_t frame, double gameTime, double realTime);
    void RunEndOfFramePhase();
    void RunFixedStepPhase();
    /// Ends every routine (engine shutdown).
    void Clear();

    /// Called by the awaitables while a routine is being resumed.
    void Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                 std::function<bool()> predicate);
    /// Called when a nested routine failed: ends the whole chain.
    void FailCurrent();

private:
    struct Entry;
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();
    void CompactIfIdle();
    template <class Ready>
    void RunPhase(Ready ready);

    std::vector<std::unique_ptr<Entry>> entries_;
    Entry* current_ = nullptr;
    std::uint64_t lastId_ = 0;
    std::uint64_t frame_ = 0;
    double gameTime_ = 0.0;
    double realTime_ = 0.0;
    int phaseDepth_ = 0;
};
