#pragma once
#include <string>

/// The game's analytics: events with a category, an action, a label and a value, and the scenes
/// loaded. One of the machine's services (`MachineServices`): app/ sets the one the game uses at
/// start-up; tests and headless runs use `HeadlessMachine`.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void LogEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value) = 0;
    virtual void LogScene(const std::string& sceneName) = 0;
};
