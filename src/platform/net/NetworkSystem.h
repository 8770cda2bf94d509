#pragma once
#include "platform/runtime/EngineSystem.h"

/// Delivers the network's answers once a frame: at the start of each frame it
/// polls `Network::Service()`, so every callback runs on the main thread
/// before the components' Update. The app adds it next to the other systems.
class NetworkSystem final : public EngineSystem {
public:
    void BeginFrame() override;
};
