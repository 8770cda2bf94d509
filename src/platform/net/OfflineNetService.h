#pragma once
#include <deque>
#include <utility>

#include "platform/net/NetService.h"

/// The network of a game without a server: every request is answered
/// `Error::Offline` at the next `Poll()` (never at once, so callers see the
/// same order of events as online). Headless runs and tests use it; it is
/// also what `Network::Service()` gives before the app sets another.
class OfflineNetService final : public NetService {
public:
    void Send(Request request, Callback done) override;
    void Poll() override;
    State GetState() const override { return State::Offline; }
    /// Ignored: this service has no network.
    void SetServerAddress(const std::string& address) override { (void)address; }
    std::string ServerAddress() const override { return {}; }
    std::size_t PendingCount() const override { return waiting.size(); }

private:
    std::deque<Callback> waiting;
};
