#pragma once
#include <string>

#include "scenes/FreeDrive.h"

class Engine;
class RenderSystem;

/// A level's course as a player sees it, written as PNGs into `folder`:
/// "level_start.png" from the chase camera behind the bus at the start,
/// with the first gates ahead and the level's status, and
/// "level_course.png" from above the course, every gate, cone and the bay
/// in view. Each view settles undrawn before its picture. Returns 0 when
/// both pictures were written.
int RunLevelShots(Engine& engine, FreeDrive::Parts& drive, RenderSystem& render,
                  const std::string& folder);
