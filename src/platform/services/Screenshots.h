#pragma once
#include <string>

/// Saves a screenshot of the frame under a name, at a multiple of the screen's size.
/// One of the machine's services (`MachineServices`): app/ sets the one the
/// game uses at start-up; tests and headless runs use `HeadlessMachine`.
class Screenshots {
public:
    virtual ~Screenshots() = default;
    virtual void Capture(const std::string& name, int superSize) = 0;
};
