#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Vehicle;

/// Lifts a map icon over the map and sizes it: before its first frame the
/// icon goes to 500 m + the icons placed before it (so icons stack without
/// covering each other unevenly) and is scaled to 50 on each axis (400 on a
/// route map, whose map is far larger).
class MapIconControl : public Component {
public:
    static constexpr float kBaseHeightMetres = 500.0f;
    static constexpr float kWorldScale = 50.0f;
    static constexpr float kRouteMapWorldScale = 400.0f;

    /// Never assigned; its heading update stays off.
    ObjectPtr<Vehicle> currentTruck;
    /// The icons placed since the last enable; the next one's height step.
    static inline int index = 0;

    void OnEnable() override { index = 0; }
    void Start() override;
};
