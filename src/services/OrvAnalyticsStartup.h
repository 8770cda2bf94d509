#pragma once
#include <atomic>
#include <string>
#include <thread>

#include "hubs/NamedInstance.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"

/// Checks at start-up that analytics can work (the data folder takes the
/// local events file), on a worker thread so the first frames are not held
/// up. When the check fails the folder is made and the check runs again.
///
/// The worker only records the outcome; the ready flag is set and the ready
/// event raised on the main thread, in the next Update, so handlers never run
/// on the worker. On the scene object "OrvAnalytics".
class OrvAnalyticsStartup : public Component {
public:
    /// Raised once when analytics is usable.
    static inline Event<> OnAnalyticsReady;

    static OrvAnalyticsStartup* Instance();

    void Update() override;
    void OnDestroy() override;

    bool IsInitialized() const { return mIsInitialized; }
    /// Starts the check (once; a second call while it runs does nothing).
    void Init();
    /// Waits for a running check to end (tests, shutdown).
    void WaitForCheck();

private:
    enum class Status { Running, Available, Unavailable };
    static Status Check(std::string& detail);

    static inline NamedInstance<OrvAnalyticsStartup> _instance{"OrvAnalytics"};
    bool mIsInitialized = false;
    std::atomic<Status> status{Status::Unavailable};
    std::string detail;
    bool checking = false;
    std::thread worker;
};
