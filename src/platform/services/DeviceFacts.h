#pragma once
#include <optional>
#include <string>

/// Facts about the machine the game starts with: its model, the graphics interface in use and the
/// installed memory (the game controller lowers the graphics quality on a small machine). One of
/// the machine's services (`MachineServices`): app/ sets the one the game uses at start-up; tests
/// and headless runs use `HeadlessMachine`.
class DeviceFacts {
public:
    virtual ~DeviceFacts() = default;
    /// A model name for the machine ("x86_64 Linux desktop").
    virtual std::string Model() const = 0;
    /// The graphics interface in use ("OpenGLCore", "Null" without one).
    virtual std::string GraphicsApi() const = 0;
    /// Installed memory in megabytes; nothing when the machine does not say.
    virtual std::optional<int> MemoryMegabytes() const = 0;
};
