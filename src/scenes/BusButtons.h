#pragma once

class GameObject;
class Horn;
class LightsSwitch;
class Siren;
class Transform;
class TurnLight;
class UIWipers;

/// The bus's own buttons on the HUD, one row at the top of the screen
/// between the line's panel and the camera button: the left indicator, the
/// headlight switch with its lamp, the wiper lever, the horn, the hazard
/// lights and the right indicator. Each indicator's lamp (a lit arrow over
/// the button) blinks with the bus's indicator lamps.
class BusButtons {
public:
    static constexpr const char* kObjectName = "BusButtons";

    struct Parts {
        GameObject* root = nullptr;
        TurnLight* left = nullptr;
        TurnLight* right = nullptr;
        LightsSwitch* lights = nullptr;
        UIWipers* wipers = nullptr;
        Horn* horn = nullptr;
        Siren* hazard = nullptr;
    };

    /// Builds the row under `hud` (a canvas), under every panel of the HUD.
    static Parts Build(Transform& hud);
};
