#pragma once
#include "core/CityScene.h"

class ChaseCamera;
class CityLighting;
class DrivingCameraSwitch;
class GameObject;

/// The scene's pieces the free drive (and its screenshot runs) work with.
struct FreeDrive {
    CityScene::Parts city;
    CityLighting* lighting = nullptr;
    DrivingCameraSwitch* cameras = nullptr;
    ChaseCamera* chase = nullptr;
    GameObject* main = nullptr;
    /// The bus lines' HUD (the lines panel, the stop panel, the desk).
    GameObject* hud = nullptr;
    /// The driving overlay (speed, gear, stop).
    GameObject* overlay = nullptr;
};
