/*
 * Forwards each service request to the platform's static device, screenshot and quality functions
 * and declares no state of its own; only the memory query and the screenshot add logic.
 */
#include "platform/services/DesktopMachine.h"

#include <cstdio>
#include <filesystem>

#include "platform/render/QualitySettings.h"
#include "platform/render/ScreenCapture.h"
#include "platform/window/Device.h"

std::string DesktopMachine::Model() const {
    return Device::DeviceModel();
}

std::string DesktopMachine::GraphicsApi() const {
    return Device::GraphicsDeviceType();
}

std::optional<int> DesktopMachine::MemoryMegabytes() const {
    const int megabytes = Device::SystemMemorySizeMB();
    if (megabytes <= 0) return std::nullopt;
    return megabytes;
}

void DesktopMachine::Open(const std::string& url) {
    Device::OpenLink(url);
}

void DesktopMachine::Keep(bool awake) {
    Device::SetKeepAwake(awake);
}

void DesktopMachine::Capture(const std::string& name, int superSize) {
    std::string file = name;
    std::error_code unknown;
    // The suffix goes on `name`, not on the last try: with "shot" and "shot-2" taken, the result
    // is "shot-3". The error_code overload returns false when the check itself fails, which ends
    // the loop instead of throwing.
    for (int n = 2; std::filesystem::exists(ScreenCapture::ResolvePath(file), unknown); ++n)
        file = name + "-" + std::to_string(n);
    ScreenCapture::CaptureScreenshot(file, superSize);
    // The player pressed a key for it: say where it went.
    std::printf("citybus: screenshot %s\n", ScreenCapture::ResolvePath(file).c_str());
    std::fflush(stdout);
}

void DesktopMachine::Apply(int level) {
    QualitySettings::SetQualityLevel(level, true);
}
