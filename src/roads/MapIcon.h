#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

/// An icon on the map (the bus, a stop): while active it lies flat under the
/// map camera, turned with the camera's heading so it reads upright on the
/// map whichever way the map is turned.
///
/// How it works: every frame while active it takes the rotation (90, map
/// camera heading − 90, its own z rotation), finding the object named
/// "MapCamera" when it has none.
class MapIcon : public Component {
public:
    static constexpr const char* kMapCameraName = "MapCamera";

    bool isActive = false;
    ObjectPtr<GameObject> mapCamera;

    void OnEnable() override { isActive = true; }
    void OnDisable() override { isActive = false; }
    void Update() override;
    void HandleOnBusLineSelected() { isActive = true; }
};
