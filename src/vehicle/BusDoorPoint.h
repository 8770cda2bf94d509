#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectPtr.h"

class Animator;
class BusPathPoints;
class BusSeatPoint;

/// A door of a bus model, where passengers get on and off. The bus's stop
/// buttons open, close, lower (kneel) and put out the platform at each door
/// (`Vehicle.BusButtonAction`); the passengers read those flags to decide
/// whether they may walk through, and ask the door for a free seat.
class BusDoorPoint : public Component {
public:
    /// Door animation with the states "DoorOpen" and "DoorClose".
    ObjectPtr<Animator> animator;
    bool isOpen = false;
    /// The wheelchair platform at this door is out.
    bool isPlatformOpen = false;
    /// The bus kneels at this door.
    bool isLowered = false;
    /// The wheelchair door (the one with the platform).
    bool isForWheel = false;
    bool isReadyToEnter = true;
    /// The walkable point just inside the door.
    ObjectPtr<BusPathPoints> pathPointData;

    /// Plays "DoorOpen" and marks the door open. Called by the bus's stop
    /// sequence.
    void Open();
    /// Plays "DoorClose" and marks the door closed.
    void Close();
    void Lower() { isLowered = true; }
    void Raise() { isLowered = false; }
    void OpenPlatform() { isPlatformOpen = true; }
    void ClosePlatform() { isPlatformOpen = false; }

    /// The first seat of this door's bus, in hierarchy order, that is
    /// available and whose `forWheelChair` equals `searchWheel`; null when
    /// every such seat is taken. The bus is the one the door belongs to (the
    /// `Vehicle` above it, else the door's root object). Called by a
    /// passenger reaching the door.
    BusSeatPoint* GetSeat(bool searchWheel) const;
};
