#pragma once
class Canvas;
class GameObject;
class LinesPanel;
class MapCameraControl;
class Vehicle;

/// The map's pieces, each on a canvas or object of its own so the HUD's
/// layout can move them: the map camera over the city with its route line,
/// player icon, stop icons and compass drawing into the picture "MapView";
/// the mini-map in the HUD's corner; the big map (M); the in-cab map the
/// camera system shows in the cab; the line preview in the lines panel. Each
/// picture writes the streets' names over itself, and the map camera draws
/// only while one of them is on screen.
class MapHud {
public:
    /// The map's picture, as the UI names it, and its size in pixels.
    static constexpr const char* kMapSprite = "MapView";
    static constexpr int kPicturePixels = 512;
    static constexpr int kMiniMapSortingOrder = -1;
    static constexpr int kBigMapSortingOrder = 50;

    struct Parts {
        MapCameraControl* map = nullptr;
        /// The mini-map's picture (the camera button hides it in the cab).
        GameObject* miniMap = nullptr;
        GameObject* bigMap = nullptr;
        Canvas* onboardMap = nullptr;
        GameObject* preview = nullptr;
    };

    /// Builds the map camera and the pictures; the in-cab map becomes
    /// `bus`'s and the preview goes into `lines` (either may be null).
    static Parts Build(LinesPanel* lines, Vehicle* bus);
    /// The map camera alone, with its line, icons and compass (what a
    /// headless run needs to plan the route line).
    static MapCameraControl& BuildMapCamera();
    /// Hides `piece` of the driving HUD (the camera button) while the lines
    /// panel or the big map is up, as the mini-map is.
    static void ShowWhileDriving(GameObject& piece, LinesPanel* lines, const Parts& parts);
};
