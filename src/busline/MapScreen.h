#pragma once
#include "persistence/ButtonBinding.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Button;
class MapCameraControl;

/// The big map: the map key (M, or a pad's Back) opens it over the road and
/// closes it again, as does its close button; while it is open the map
/// shows `kZoom` times as much of the city round the bus.
class MapScreen : public Component {
public:
    static constexpr float kZoom = 3.0f;

    /// The page with the big picture (hidden while closed).
    ObjectPtr<GameObject> page;
    ObjectPtr<MapCameraControl> map;
    ObjectPtr<Button> closeButton;

    bool IsOpen() const;
    void Open(bool open);
    void Toggle() { Open(!IsOpen()); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Close() { Open(false); }
    ButtonBinding<MapScreen> close_;
};
