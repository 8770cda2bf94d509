#pragma once
#include "platform/runtime/Component.h"

/// The player icon that runs along a previewed line on the map: before its
/// first frame it takes its size, 30 on each axis (240 on a route map).
class MapPlayer : public Component {
public:
    static constexpr float kScale = 30.0f;
    static constexpr float kRouteMapScale = 240.0f;

    void Start() override;
};
