#pragma once
#include "platform/runtime/Component.h"

/// Marks a tile of the menus' tiled backgrounds; it has no behaviour of its
/// own (the layout places the tiles).
class TileController : public Component {};
