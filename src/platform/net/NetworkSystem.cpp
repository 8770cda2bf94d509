/*
 * Looks the service up each frame, so a replacement is polled too.
 */
#include "platform/net/NetworkSystem.h"

#include "platform/net/Network.h"

void NetworkSystem::BeginFrame() {
    Network::Service().Poll();
}
