#pragma once
#include <string>

#include "scenes/FreeDrive.h"

class Engine;
class RenderSystem;

/// A route map's road with its traffic as a player sees it, written as PNGs
/// into `folder`: after the traffic has driven a while, the bus is stood at
/// the roadside beside the busiest stretch of the road and pictured from
/// behind it with the cars going by ("road_traffic"), then the stretch from
/// high above ("road_overview"). Each picture must show route-map cars
/// near enough to be driving properly (kinematic or physics) in view; the
/// count is printed. Returns 0 when every picture was written with cars in
/// it, 1 on a city that is not a route map.
int RunRoadShots(Engine& engine, FreeDrive::Parts& drive, RenderSystem& render,
                 const std::string& folder);
