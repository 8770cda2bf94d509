#pragma once
#include "platform/runtime/Component.h"

class MapCompas;

/// The map's compass needle: every frame, when the scene has a north
/// (`CompasNorth`), it turns to (90, 0, −north heading).
class MapCompas : public Component {
public:
    /// Never assigned.
    static inline MapCompas* instance = nullptr;

    void Update() override;
};
