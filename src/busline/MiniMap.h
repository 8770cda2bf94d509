#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class LinesPanel;

/// The map in the corner of the driving HUD: its frame shows while the bus
/// is driven, hidden while the lines panel is open or the big map shows
/// (the camera button hides the map inside the frame in the cab, which has
/// its own map).
///
/// How it works: after every frame it shows `frame` when neither the lines
/// panel's page nor `bigMap` is up.
class MiniMap : public Component {
public:
    ObjectPtr<GameObject> frame;
    ObjectPtr<LinesPanel> lines;
    ObjectPtr<GameObject> bigMap;

    void LateUpdate() override;
};
