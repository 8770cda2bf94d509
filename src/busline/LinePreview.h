#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class LinesPanel;

/// The focused line's map in the lines panel: the whole line with the
/// player icon running along it (the map camera frames it when the line is
/// focused). It shows while the panel does, except where the panel explains
/// why the line is locked.
class LinePreview : public Component {
public:
    ObjectPtr<GameObject> picture;
    ObjectPtr<LinesPanel> lines;

    void LateUpdate() override;
};
