#pragma once

/// Starts the social-network and game services (achievements, leaderboards) at start-up.
/// One of the machine's services (`MachineServices`): app/ sets the one the
/// game uses at start-up; tests and headless runs use `HeadlessMachine`.
class SocialServices {
public:
    virtual ~SocialServices() = default;
    virtual void Start() = 0;
};
