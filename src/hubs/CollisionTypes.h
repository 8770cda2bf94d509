#pragma once

/// What a collision sensor guards: the truck body or its trailer.
/// Defined here, below every game folder, because the event hubs carry it;
/// `CollisionTrigger::CollisionTypes` names it as its own.
enum class CollisionTypes { TRUCK = 0, TRAILER = 1 };
