/*
 * Owns the current service in a function-local static that is never left null, so Service() can
 * dereference it unchecked. Replacing it destroys the old one.
 */
#include "platform/net/Network.h"

#include "platform/net/OfflineNetService.h"

namespace {

std::unique_ptr<NetService>& Current() {
    static std::unique_ptr<NetService> service = std::make_unique<OfflineNetService>();
    return service;
}

}  // namespace

NetService& Network::Service() {
    return *Current();
}

void Network::SetService(std::unique_ptr<NetService> service) {
    Current() = service ? std::move(service) : std::make_unique<OfflineNetService>();
}

void Network::Reset() {
    SetService(nullptr);
}
