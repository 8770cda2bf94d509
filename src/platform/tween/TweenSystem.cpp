/*
 * Owns the tween records and moves them once per frame. BeginFrame passes the two frame times to
 * Advance, which calls Step on each record; Step handles owner, delay, start and looping, and
 * hands over to Finish at the end. Ending a tween only sets its finished flag, and Sweep frees
 * flagged records once no pass is running, so callbacks may add or kill tweens during a pass.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/tween/detail/TweenRecord.h"

using citybus::tween::TweenRecord;

namespace {

bool PingPong(const TweenRecord& record) {
    return record.loopType == LoopType::PingPong;
}

/// Whole length of a finite tween after its delay, seconds.
double TotalSeconds(const TweenRecord& record) {
    // A ping-pong loop is two legs: 3 loops of 0.5 s last 3 s, against 1.5 s for Restart.
    const double legs = static_cast<double>(record.loops) * (PingPong(record) ? 2.0 : 1.0);
    return static_cast<double>(record.durationSeconds) * legs;
}

// A null owner alone is ambiguous, since a tween may be made without one; hasOwner tells a
// destroyed owner from none.
bool OwnerGone(const TweenRecord& record) {
    return record.hasOwner && !record.owner;
}

}  // namespace

// Defined here, where TweenRecord is complete, because destroying the unique_ptr elements needs
// the full type.
TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

TweenSystem& TweenSystem::Current() {
    TweenSystem* system = Find();
    CITYBUS_ASSERT(system,
                   "no TweenSystem on the Engine: add one with "
                   "engine.AddSystem(std::make_unique<TweenSystem>())");
    return *system;
}

void TweenSystem::BeginFrame() {
    Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void TweenSystem::Advance(float gameSeconds, float realSeconds) {
    ++advancing_;
    // Tweens made by callbacks during this pass are past `count`: they wait
    // for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference stays valid when a callback's Add reallocates the vector, as the records
        // themselves live on the heap.
        TweenRecord& record = *tweens_[i];
        Step(record, record.unscaled ? realSeconds : gameSeconds);
    }
    --advancing_;
    Sweep();
}

void TweenSystem::Step(TweenRecord& record, double seconds) {
    if (record.finished) return;
    if (OwnerGone(record)) {
        record.finished = true;
        return;
    }
    if (record.waitedSeconds < record.delaySeconds) {
        record.waitedSeconds += seconds;
        if (record.waitedSeconds < record.delaySeconds) return;
        // Time beyond the delay goes into the movement: with a 0.2 s delay, 0.15 s waited and a
        // 0.1 s step, 0.05 s is left to play.
        seconds = record.waitedSeconds - record.delaySeconds;
        record.waitedSeconds = record.delaySeconds;
    }
    if (!record.started) {
        record.started = true;
        if (record.capture) record.capture();
        if (record.onStart) record.onStart();
        // onStart may have killed this tween; going on would apply another value after its end.
        if (record.finished) return;
    }
    record.elapsedSeconds += seconds;
    const double duration = record.durationSeconds;
    // A zero duration ends here even for an endless tween, which also keeps the divisions below
    // from dividing by zero.
    if (duration <= 0.0 || (record.loops >= 0 && record.elapsedSeconds >= TotalSeconds(record))) {
        Finish(record);
        return;
    }
    // With a 2 s duration and 3.5 s elapsed, leg is 1 and local 0.75; a ping-pong is then on its
    // way back and eases 0.25 instead.
    const double leg = std::floor(record.elapsedSeconds / duration);
    const float local = static_cast<float>((record.elapsedSeconds - leg * duration) / duration);
    const bool backwards = PingPong(record) && std::fmod(leg, 2.0) == 1.0;
    record.apply(Easing::Evaluate(record.ease, backwards ? 1.0f - local : local));
}

void TweenSystem::Finish(TweenRecord& record) {
    // Set before the callbacks run, so a Kill of this tween from inside one finds it inactive and
    // cannot finish it twice.
    record.finished = true;
    // A ping-pong ends back where it started.
    record.apply(PingPong(record) ? 0.0f : 1.0f);
    if (record.onComplete) record.onComplete();
}

void TweenSystem::Sweep() {
    // Erasing during a pass would shift the indices Advance is using and could free the record
    // being stepped.
    if (advancing_ > 0) return;
    std::erase_if(tweens_,
                  [](const std::unique_ptr<TweenRecord>& record) { return record->finished; });
}

Tween TweenSystem::Add(std::unique_ptr<TweenRecord> record) {
    record->id = ++lastId_;
    const std::uint64_t id = record->id;
    tweens_.push_back(std::move(record));
    return Tween(id);
}

TweenRecord* TweenSystem::Get(std::uint64_t id) {
    for (const std::unique_ptr<TweenRecord>& record : tweens_) {
        if (record->id == id) return record->finished ? nullptr : record.get();
    }
    return nullptr;
}

void TweenSystem::Kill(std::uint64_t id, bool complete) {
    TweenRecord* record = Get(id);
    if (!record) return;
    if (!complete || OwnerGone(*record)) {
        record->finished = true;
    } else {
        // A tween killed during its delay has not read its start value yet, and a ping-pong ends
        // on that value. onStart is not called on this path.
        if (!record->started && record->capture) record->capture();
        record->started = true;
        Finish(*record);
    }
    Sweep();
}

int TweenSystem::KillOwnedBy(const GameObject& owner, bool complete) {
    // Ids are collected first because Kill can sweep the vector and run callbacks that change it,
    // which would break a loop over it. An id that has ended meanwhile is ignored by Kill.
    std::vector<std::uint64_t> owned;
    for (const std::unique_ptr<TweenRecord>& record : tweens_) {
        if (!record->finished && record->owner == &owner) owned.push_back(record->id);
    }
    for (std::uint64_t id : owned)
        Kill(id, complete);
    return static_cast<int>(owned.size());
}

bool TweenSystem::HasTweens(const GameObject& owner) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&owner](const auto& record) {
        return !record->finished && record->owner == &owner;
    });
}

std::size_t TweenSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& record) { return !record->finished; }));
}
