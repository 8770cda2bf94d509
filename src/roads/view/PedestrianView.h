#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class FigureAnimator;
class OrvPedestrian;

/// Draws a pedestrian of the city as a simple figure in varied clothes,
/// walking while the pedestrian plays its walk (near the camera) and
/// standing while it waits far away.
///
/// How it works: on the OrvPedestrian's object (the city scene adds it);
/// the figure is a child of the walker, so it goes where the walker goes.
/// It reads the walker and never changes it.
class PedestrianView : public Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    ObjectPtr<OrvPedestrian> walker_;
    FigureAnimator* pose_ = nullptr;
};
