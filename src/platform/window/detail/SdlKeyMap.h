#pragma once
#include <SDL_scancode.h>

#include "platform/input/KeyCode.h"

/// The game's key for an SDL scancode (physical key position), or None.
KeyCode KeyFromScancode(SDL_Scancode scancode);
