#pragma once

class Animator;
class SingleTruck;

/// The bus as the game controller reads and changes it: the player's bus
/// (`Vehicle`) is one.
///
/// Why a base of its own: the game controller sits below the bus's folder
/// (the bus, its controls and everything above ask the game controller about
/// the game in progress), so it cannot include the bus. It keeps the bus the
/// events name by its handle and sees it through this base
/// (`ObjectPtr::As`); the bus implements it with its own fields.
class ControlledBus {
public:
    virtual ~ControlledBus() = default;

    /// Passengers aboard now (`Vehicle.passengersCount`), and adding to them
    /// (the level mode's `AddPassanger`).
    virtual int PassengersAboard() const = 0;
    virtual void AddPassengers(int count) = 0;
    /// The bus is on a line (`Vehicle.hasLineSelected`).
    virtual bool OnLine() const = 0;
    /// Its catalogue entry (`Vehicle.truckObject`), or null.
    virtual const SingleTruck* Truck() const = 0;
    /// Its wipers' animator, or null.
    virtual Animator* WiperAnimator() const = 0;
    /// The level mode: one collision fewer allowed (`collisionAllowed`), and
    /// the bus put back as it started (`Vehicle.restart`).
    virtual void UseCollisionAllowance() = 0;
    virtual void restart() = 0;
};
