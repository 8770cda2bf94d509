#pragma once
#include <memory>

#include "platform/net/NetService.h"

/// The one network service of the process. The app sets it once at start-up
/// (`CurlNetService` for the game); until then, and in tests that set
/// nothing, it is an `OfflineNetService`. Main thread only.
class Network {
public:
    static NetService& Service();
    /// Replaces the service (null puts the offline one back). Requests still
    /// queued on the old one are dropped with it, their callbacks never run.
    static void SetService(std::unique_ptr<NetService> service);
    /// Back to the offline service (tests).
    static void Reset();
};
