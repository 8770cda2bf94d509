#pragma once
#include <string>

#include "scenes/FreeDrive.h"

class Engine;
class RenderSystem;

/// The driving cameras and the map as a player sees them, written as PNGs
/// into `folder`: the garage camera, the line preview in the lines panel,
/// then, driving the first line, every camera of the bus ("camera_" + its
/// name: the orbit chase, the cab with its live mirror and map, the smooth
/// chase, the door view, the high view…), the stop camera, the mini-map
/// with the route line, the big map and the in-cab map. Each view settles
/// undrawn before its picture. Returns 0 when every picture was written.
int RunCameraShots(Engine& engine, FreeDrive::Parts& drive, RenderSystem& render,
                   const std::string& folder);
