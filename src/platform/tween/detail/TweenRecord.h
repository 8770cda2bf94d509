#pragma once
#include <cstdint>
#include <functional>

#include "platform/runtime/ObjectPtr.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

class GameObject;

namespace citybus::tween {

/// One tween as the system runs it. Internal to platform/tween.
struct TweenRecord {
    std::uint64_t id = 0;
    /// Destroying the owner drops the tween silently.
    ObjectPtr<GameObject> owner;
    bool hasOwner = false;
    float durationSeconds = 0.0f;
    float delaySeconds = 0.0f;
    Ease ease = Ease::Linear;
    /// Loops (Restart) or round trips (PingPong); -1 for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;

    double waitedSeconds = 0.0;
    double elapsedSeconds = 0.0;
    bool started = false;
    bool finished = false;

    /// Reads start values when the tween starts (tweens "from current").
    std::function<void()> capture;
    /// Applies the value at eased progress (may lie outside 0…1).
    std::function<void(float)> apply;
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

}  // namespace citybus::tween
