#pragma once

/// Keeps the screen from dimming or sleeping while the game runs.
/// One of the machine's services (`MachineServices`): app/ sets the one the
/// game uses at start-up; tests and headless runs use `HeadlessMachine`.
class ScreenAwake {
public:
    virtual ~ScreenAwake() = default;
    virtual void Keep(bool awake) = 0;
};
