/*
 * Runs coroutines across frames. Start takes over a routine's frame and runs it to its first wait;
 * each wait calls Suspend, which records on the current entry what to resume and when. The phase
 * methods then walk the entries and resume those whose wait is over. Stopping only marks an entry
 * that is executing, and Resume destroys its frame once control is back. Finished entries stay in
 * the list until no phase or resume is in progress.
 */
#include "platform/runtime/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/runtime/Assert.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Waits.h"

namespace {
/// Frame times summed in floating point drift below the exact total; a wait
/// within this much of its target counts as over, so 5 frames of 0.02 s end
/// a 0.1 s wait.
constexpr double kClockSlackSeconds = 1e-6;
}  // namespace

// One started routine. The root frame is owned here and destroyed by Finish; the leaf is the
// innermost coroutine that is waiting, and the one to resume. They differ while a nested routine
// runs.
struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    const Component* owner = nullptr;
    std::string name;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    // Absolute time on the clock that the wait kind selects, not a remaining duration.
    double until = 0.0;
    std::uint64_t waitFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    // Set as soon as the routine should not continue, possibly while it is still executing. The
    // finished flag follows when its frame is destroyed, and only then may the entry be erased.
    bool stopped = false;
    bool finished = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, std::string name, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.gameObject()->ActiveInHierarchy()) {
        Debug::LogWarning("Routine '" + name + "' couldn't be started because the game object '" +
                          owner.gameObject()->name + "' is inactive");
        // The routine was never released, so its destructor frees the frame without running any of
        // its body.
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->root = routine.Release();
    entry->leaf = entry->root;
    // The entry lives on the heap, so this reference survives if the routine starts others and the
    // list grows.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);
    // Must be read before compaction, which may erase the entry.
    const RoutineHandle handle = started.finished ? RoutineHandle{} : RoutineHandle{started.id};
    CompactIfIdle();
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    // A routine may start another while it runs, so resumes nest. The outer entry is put back
    // afterwards, so that its next wait is recorded on the right one.
    Entry* previous = current_;
    current_ = &entry;
    entry.running = true;
    // The old wait is cleared first, because the resumed code records its next one through
    // Suspend.
    entry.wait = WaitKind::None;
    entry.predicate = nullptr;
    entry.leaf.resume();
    entry.running = false;
    current_ = previous;
    // A failed nested routine leaves the root not done, so the stopped flag is needed to end the
    // whole chain.
    if (entry.root.done() || entry.stopped) Finish(entry);
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.finished) return;
    // The flags are set before the frame is destroyed: destructors of its locals may call back
    // into the scheduler and must find this entry already finished.
    entry.finished = true;
    entry.stopped = true;
    if (entry.root) {
        // Destroying the root frame destroys the frames of nested routines
        // it is awaiting, and every local of both.
        Routine::Handle root = std::exchange(entry.root, {});
        root.destroy();
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id != handle.id || entry->finished) continue;
        entry->stopped = true;
        // A routine that stops itself ends at its next wait.
        if (!entry->running) Finish(*entry);
        break;
    }
    CompactIfIdle();
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name) {
    // Walks by index because destroying a frame can run code that adds entries. All matching
    // routines are stopped, not just the first.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.owner != &owner || entry.name != name || entry.finished) continue;
        entry.stopped = true;
        if (!entry.running) Finish(entry);
    }
    CompactIfIdle();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.owner != &owner || entry.finished) continue;
        entry.stopped = true;
        if (!entry.running) Finish(entry);
    }
    CompactIfIdle();
}

// Tests the stopped flag, so a routine that has stopped itself no longer counts, even before it
// reaches its next wait.
bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry->id == handle.id && !entry->stopped;
    });
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry->owner == &owner && entry->name == name && !entry->stopped;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& entry) { return !entry->stopped; }));
}

template <class Ready>
void RoutineScheduler::RunPhase(Ready ready) {
    // Holds off compaction, which would shift entries under the index loop.
    ++phaseDepth_;
    // Routines started during the phase already ran up to their first wait;
    // they are not resumed again in the same phase.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running || !ready(entry)) continue;
        Resume(entry);
    }
    --phaseDepth_;
    CompactIfIdle();
}

void RoutineScheduler::RunFramePhase(std::uint64_t frame, double gameTime, double realTime) {
    frame_ = frame;
    gameTime_ = gameTime;
    realTime_ = realTime;
    RunPhase([&](Entry& entry) {
        // A wait begun in frame 7 is first checked in frame 8, so even a wait of zero seconds
        // lasts until the next frame.
        if (entry.waitFrame >= frame) return false;
        switch (entry.wait) {
            case WaitKind::NextFrame:
                return true;
            case WaitKind::GameTime:
                return gameTime + kClockSlackSeconds >= entry.until;
            case WaitKind::RealTime:
                return realTime + kClockSlackSeconds >= entry.until;
            case WaitKind::Until:
                return entry.predicate && entry.predicate();
            // End-of-frame and fixed-step waits are left for their own phases.
            default:
                return false;
        }
    });
}

void RoutineScheduler::RunEndOfFramePhase() {
    // There is no frame check here, so a wait begun earlier in a frame can end in that same frame.
    // One begun during this phase holds until the next run, since each entry is visited once.
    RunPhase([](Entry& entry) { return entry.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::RunFixedStepPhase() {
    RunPhase([](Entry& entry) { return entry.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::Clear() {
    // Keeps the list from being compacted if a destroyed local stops other routines during the
    // walk.
    ++phaseDepth_;
    for (auto& entry : entries_) {
        entry->stopped = true;
        if (!entry->running) Finish(*entry);
    }
    --phaseDepth_;
    Compact();
}

void RoutineScheduler::CompactIfIdle() {
    // Entries are only erased when no phase is walking the list and no
    // routine is being resumed, so references held up the stack stay valid.
    if (phaseDepth_ == 0 && current_ == nullptr) Compact();
}

void RoutineScheduler::Compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const auto& entry) { return entry->finished; }),
                   entries_.end());
}

// Called from the await_suspend of each wait. The leaf is whichever coroutine awaited, nested or
// root, while the entry is always the one being resumed.
void RoutineScheduler::Suspend(std::coroutine_handle<> leaf, WaitKind kind, double until,
                               std::function<bool()> predicate) {
    CITYBUS_ASSERT(current_, "a routine wait was awaited outside a running routine");
    current_->leaf = leaf;
    current_->wait = kind;
    current_->until = until;
    current_->predicate = std::move(predicate);
    current_->waitFrame = Time::FrameCount();
}

// Only marks the entry, because the failing coroutine is still on the stack; Resume destroys it
// afterwards.
void RoutineScheduler::FailCurrent() {
    if (current_) current_->stopped = true;
}

// --- Routine -----------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
    // When A awaits B, B remembers A and starts at once through the returned handle. If B then
    // waits, B becomes the entry's leaf; when B ends, A continues within the same Resume call.
    handle_.promise().continuation = awaiting;
    return handle_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    // The no-op handle returns control to Resume. After a failure the awaiting routine must not
    // continue as if the nested one had completed.
    if (promise.failed || !promise.continuation) return std::noop_coroutine();
    return promise.continuation;
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrows the exception being handled, so that the handlers below can sort it by type.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException(std::string("routine failed: ") + error.what());
    } catch (...) {
        Debug::LogException("routine failed with an unknown exception");
    }
    if (Engine::Exists()) Engine::Current().Routines().FailCurrent();
}

// --- Waits ---------------------------------------------------------------------

namespace {
RoutineScheduler& Scheduler() {
    return Engine::Current().Routines();
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    // The target is fixed when the wait begins: at 2.0 s of game time, a 0.5 s wait aims for 2.5.
    Scheduler().Suspend(h, RoutineScheduler::WaitKind::GameTime, Time::TimeAsDouble() + seconds,
                        {});
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().Suspend(h, RoutineScheduler::WaitKind::RealTime,
                        Time::RealtimeSinceStartupAsDouble() + seconds, {});
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().Suspend(h, RoutineScheduler::WaitKind::NextFrame, 0.0, {});
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().Suspend(h, RoutineScheduler::WaitKind::EndOfFrame, 0.0, {});
}

void NextFixedStep::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().Suspend(h, RoutineScheduler::WaitKind::FixedStep, 0.0, {});
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    Scheduler().Suspend(h, RoutineScheduler::WaitKind::Until, 0.0, condition);
}
