/*
 * Implements the tween handle as an id that is looked up again on every call. Each setter writes
 * straight into the record TweenSystem holds for that id, and Kill passes the id on to the system.
 * A handle therefore never holds a pointer that could outlive its record.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/tween/TweenSystem.h"
#include "platform/tween/detail/TweenRecord.h"

namespace {

// Null without a system, for the default id 0, which Add never hands out, and for a finished
// tween; the setters then skip their write.
citybus::tween::TweenRecord* RecordOf(std::uint64_t id) {
    TweenSystem* system = TweenSystem::Find();
    return system && id != 0 ? system->Get(id) : nullptr;
}

}  // namespace

bool Tween::IsActive() const {
    return RecordOf(id_) != nullptr;
}

Tween Tween::SetDelay(float seconds) const {
    if (auto* record = RecordOf(id_)) record->delaySeconds = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::SetEase(Ease ease) const {
    if (auto* record = RecordOf(id_)) record->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
    if (auto* record = RecordOf(id_)) {
        // Any negative count becomes -1, the endless marker, and 0 is raised to 1.
        record->loops = count < 0 ? -1 : std::max(count, 1);
        record->loopType = type;
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool unscaled) const {
    if (auto* record = RecordOf(id_)) record->unscaled = unscaled;
    return *this;
}

Tween Tween::OnStart(std::function<void()> callback) const {
    if (auto* record = RecordOf(id_)) record->onStart = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    if (auto* record = RecordOf(id_)) record->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenSystem* system = TweenSystem::Find(); system && id_ != 0) system->Kill(id_, complete);
}
