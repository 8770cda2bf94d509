#pragma once
#include <cstdint>
#include <functional>

#include "platform/tween/Easing.h"

/// How a looping tween starts each loop again.
enum class LoopType {
    /// Jumps back to the start value.
    Restart,
    /// Plays back to the start value, then forward again.
    PingPong,
};

/// A handle to a running tween, made by `Tweens`. The setters shape the
/// tween and return the handle, so they chain:
///
///     Tweens::Value(gameObject(), 0.0f, 1.0f, 0.5f, [this](float a) { group->alpha = a; })
///         .SetDelay(0.2f)
///         .SetEase(Ease::OutCirc)
///         .OnComplete([this] { ShowButtons(); });
///
/// Set them in the same call that creates the tween: it first moves in the
/// next frame. Copies of a handle refer to the same tween; a handle of a
/// finished or killed tween does nothing.
class Tween {
public:
    Tween() = default;

    /// Still waiting or running.
    bool IsActive() const;
    std::uint64_t Id() const { return id_; }

    /// Seconds to wait before starting (once, before the first loop).
    Tween SetDelay(float seconds) const;
    Tween SetEase(Ease ease) const;
    /// Plays `count` times (Restart) or `count` round trips (PingPong: there
    /// and back is one); -1 loops until killed. The default is once.
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs on real time, unaffected by the time scale (paused menus).
    Tween SetUnscaledTime(bool unscaled = true) const;
    /// Called once when the delay is over and the tween starts moving.
    Tween OnStart(std::function<void()> callback) const;
    /// Called once after the last value has been applied. Never called for a
    /// tween killed without `complete`, nor when its owner was destroyed.
    Tween OnComplete(std::function<void()> callback) const;

    /// Stops the tween. With `complete` it first jumps to its final value
    /// and calls its completion.
    void Kill(bool complete = false) const;

private:
    friend class TweenSystem;
    explicit Tween(std::uint64_t id) : id_(id) {}

    std::uint64_t id_ = 0;
};
