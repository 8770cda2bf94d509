#pragma once
#include <coroutine>
#include <cstdint>
#include <utility>

/// A timed routine: a C++20 coroutine that spans frames. Write it as a member
/// function returning `Routine` and start it with `Component::StartRoutine`;
/// the runtime resumes it when what it awaits has happened:
///
///     Routine Lights::ChangeLights() {
///         while (true) {
///             co_await WaitForSeconds(cycleSeconds);   // game time
///             SetLights(next);
///         }
///     }
///
/// Awaitables (platform/runtime/Waits.h): `WaitForSeconds` (game time, so a
/// time scale of 0 freezes it), `WaitForSecondsRealtime`, `NextFrame`,
/// `EndOfFrame`, `NextFixedStep`, `WaitUntil`. Awaiting another `Routine` runs
/// it nested and continues when it ends. A routine ends when it returns, when
/// its owner stops it, or when the owner's scene object is deactivated or
/// destroyed; its frame (and every local in it) is destroyed then.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        /// The routine that awaits this one, resumed when it ends.
        std::coroutine_handle<> continuation;
        bool failed = false;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it nested, at once, inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a started routine so its owner can stop it. Null when the routine
/// could not start (inactive owner) or ended at once.
struct RoutineHandle {
    std::uint64_t id = 0;
    bool IsNull() const { return id == 0; }
    bool operator==(const RoutineHandle&) const = default;
};
