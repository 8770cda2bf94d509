#pragma once
#include <string>
#include <string_view>

/// Facts about the machine and the few things the game asks of it: keeping
/// the screen awake, opening a web link. Works without a window (links are
/// then only logged and remembered).
class Device {
public:
    /// Keeps the screen saver and display sleep away while on (the drive).
    static void SetKeepAwake(bool keepAwake);
    static bool KeepAwake();
    /// Opens an http, https or mailto link in the desktop's browser. Any
    /// other scheme, or a link with spaces or control characters, is
    /// refused and logged. Returns whether it was handed on.
    static bool OpenLink(std::string_view url);
    /// The last link handed on (tests, headless runs).
    static const std::string& LastOpenedLink();
    /// The graphics interface in use: "OpenGLCore" with a window, "Null" without.
    static const std::string& GraphicsDeviceType();
    /// The GPU and driver the window's GL reports ("" without a window).
    static const std::string& GraphicsDeviceName();
    /// Set by the renderer when GL starts.
    static void SetGraphics(std::string type, std::string name);
    /// Installed memory in megabytes.
    static int SystemMemorySizeMB();
    /// A model name for the machine ("x86_64 Linux desktop").
    static std::string DeviceModel();
};
