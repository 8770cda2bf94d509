#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/runtime/EngineSystem.h"
#include "platform/tween/Tween.h"

class GameObject;

namespace citybus::tween {
struct TweenRecord;
}

/// Runs every tween of the Engine, at the start of each frame, in the order
/// they were made: game-time tweens by `Time::DeltaTime()` (a time scale of 0
/// holds them), real-time ones by `Time::UnscaledDeltaTime()`. A tween made
/// during a frame first moves in the next one, so runs are reproducible.
/// Callbacks run inside `BeginFrame`, before any component's Update.
///
/// Add one to the Engine with the other systems
/// (`engine.AddSystem(std::make_unique<TweenSystem>())`); game code uses
/// `Tweens` and `Tween`, never this class directly.
class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    /// The tween system of the running Engine, or null.
    static TweenSystem* Find();
    /// The same, asserting that one was added.
    static TweenSystem& Current();

    void BeginFrame() override;
    /// Moves every tween by the given game and real seconds.
    void Advance(float gameSeconds, float realSeconds);

    Tween Add(std::unique_ptr<citybus::tween::TweenRecord> record);
    /// The tween with this id while it is active, else null.
    citybus::tween::TweenRecord* Get(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);
    /// Kills every tween owned by `owner`; returns how many.
    int KillOwnedBy(const GameObject& owner, bool complete);
    bool HasTweens(const GameObject& owner) const;
    /// Active tweens.
    std::size_t Count() const;

private:
    void Step(citybus::tween::TweenRecord& record, double seconds);
    void Finish(citybus::tween::TweenRecord& record);
    void Sweep();

    std::vector<std::unique_ptr<citybus::tween::TweenRecord>> tweens_;
    std::uint64_t lastId_ = 0;
    int advancing_ = 0;
};
