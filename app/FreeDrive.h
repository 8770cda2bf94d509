#pragma once
#include "busline/LinePanels.h"
#include "busline/MapHud.h"
#include "core/CityScene.h"
#include "vehicle/CameraHud.h"

class CityLighting;
class GameObject;
class VehicleCameraController;

/// The scene's pieces the free drive (and its screenshot runs) work with.
struct FreeDrive {
    CityScene::Parts city;
    CityLighting* lighting = nullptr;
    /// The main camera's driving views.
    VehicleCameraController* cameras = nullptr;
    GameObject* main = nullptr;
    /// The bus lines' HUD (the lines panel, the stop panel, the desk).
    GameObject* hud = nullptr;
    LinePanels::Hud lines;
    /// The map camera and its pictures; the camera button and drag surface.
    MapHud::Parts map;
    CameraHud::Parts cameraHud;
    /// The driving overlay (speed, gear, stop).
    GameObject* overlay = nullptr;
};
