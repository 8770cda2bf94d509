#pragma once
class CameraMove;
class ChangeCamera;
class GameObject;
class PinchRectangle;

/// The driving HUD's camera pieces, each on a canvas of its own so the HUD's
/// layout can move them: the touch surface under everything else that turns
/// the view with a drag and zooms it with the wheel or a pinch (`CameraMove`
/// with the look-around area `PinchRectangle`), and the camera button
/// (`ChangeCamera`) with a dot for each of the bus's views, the view in use
/// lit.
class CameraHud {
public:
    /// Under every other canvas; the button's canvas with the HUD.
    static constexpr int kSurfaceSortingOrder = -100;
    static constexpr int kButtonSortingOrder = 5;

    struct Parts {
        CameraMove* surface = nullptr;
        PinchRectangle* area = nullptr;
        ChangeCamera* button = nullptr;
    };

    /// Builds both; `views` dots on the button; `uiMap` is the HUD's
    /// mini-map the button hides in the cab (may be null).
    static Parts Build(int views, GameObject* uiMap);
};
