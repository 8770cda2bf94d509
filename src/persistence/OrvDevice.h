#pragma once
#include <string>

#include <glm/vec2.hpp>

/// Read-only facts about the screen and the graphics device. The camera
/// controller reads `ppi`; the others are for reports. The setters exist for
/// symmetry with the device API and do nothing.
class OrvDevice {
public:
    /// The screen's dots per inch.
    static float ppi();
    /// The current screen resolution in pixels.
    static glm::vec2 res();
    /// The device model's name ("" while unknown).
    static std::string deviceModel();
    /// The graphics device type's name ("Null" without a graphics device).
    static std::string graphicsApi();

    static void SetPpi(float value) { (void)value; }
    static void SetRes(const glm::vec2& value) { (void)value; }
    static void SetDeviceModel(const std::string& value) { (void)value; }
    static void SetGraphicsApi(const std::string& value) { (void)value; }
};
