#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class LinesPanel;

/// A piece of the driving HUD that belongs to the road (the mini-map, the
/// camera button): hidden while the lines panel is open or the big map
/// shows.
///
/// How it works: after every frame it shows `frame` when neither the lines
/// panel's page nor `bigMap` is up.
class HudWhileDriving : public Component {
public:
    ObjectPtr<GameObject> frame;
    ObjectPtr<LinesPanel> lines;
    ObjectPtr<GameObject> bigMap;

    void LateUpdate() override;
};
