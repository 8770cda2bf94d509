#pragma once

/// Offers the player to rate the game (the rating prompt decides whether to show itself).
/// One of the machine's services (`MachineServices`): app/ sets the one the
/// game uses at start-up; tests and headless runs use `HeadlessMachine`.
class RatingPrompt {
public:
    virtual ~RatingPrompt() = default;
    virtual void Offer() = 0;
};
