#pragma once
#include <vector>

class Controllers;
class GameObject;
class GearShift;
class SteeringWheelUI;
class TiltSteering;
class Transform;
class TurningLights;

/// The on-screen driving controls of the HUD, for the mouse as for touch:
/// the layout of each control scheme of `Controllers` and the gear lever,
/// built on the HUD's canvas under "Controlls" (the first child, so every
/// panel of the HUD covers it).
///
/// Layouts, on the 1280 × 720 canvas (one cluster in the bottom-left
/// corner, one at the right above the map):
/// - `RIGHT` (the default): steering buttons bottom left, pedals right.
/// - `LEFT`: the mirror image, pedals bottom left, steering buttons right.
/// - `TILE`: the tilt gauge bottom left, pedals right.
/// - `WHEEL`: the on-screen wheel bottom left with the indicator stalk
///   beside it, pedals right.
/// The gear lever stands left of the right-hand cluster in every scheme,
/// shown while the gear-lever preference is on.
class DrivingControls {
public:
    static constexpr const char* kObjectName = "Controlls";

    struct Parts {
        GameObject* root = nullptr;
        Controllers* controllers = nullptr;
        /// Each scheme's layout, by `Controllers::controllerTypes`.
        std::vector<GameObject*> layouts;
        GearShift* gearLever = nullptr;
        SteeringWheelUI* wheel = nullptr;
        TiltSteering* tilt = nullptr;
        TurningLights* stalk = nullptr;
    };

    /// Builds the controls under `hud` (a canvas) and shows the stored scheme.
    static Parts Build(Transform& hud);
    /// A full-canvas element `name` on the UI layer, first under `hud`, so
    /// every panel of the HUD covers what it holds.
    static GameObject* UnderThePanels(Transform& hud, const char* name);
};
