/*
 * Passes a few desktop requests to SDL and remembers them in one process-wide state, so the
 * getters also answer without a window. Calls that need the video subsystem first ask whether it
 * is running; a link is checked before it is stored or opened.
 */
#include "platform/window/Device.h"

#include <sys/utsname.h>

#include <SDL.h>

#include "platform/runtime/Debug.h"

namespace {
struct DeviceState {
    bool keepAwake = false;
    std::string lastLink;
    std::string graphicsType = "Null";
    std::string graphicsName;
};

DeviceState& State() {
    // Built on first use, so callers do not depend on the initialisation order of globals.
    static DeviceState state;
    return state;
}

bool IsSafeLink(std::string_view url) {
    const bool knownScheme =
        url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    if (!knownScheme || url.size() > 2048) return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; the
        // cast lets them pass.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '"' || c == '\'' || c == '`' || c == '\\') return false;
    }
    return true;
}
}  // namespace

void Device::SetKeepAwake(bool keepAwake) {
    State().keepAwake = keepAwake;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool Device::KeepAwake() {
    return State().keepAwake;
}

bool Device::OpenLink(std::string_view url) {
    if (!IsSafeLink(url)) {
        Debug::LogWarning("Device: refused to open a link that is not a plain web or mail address");
        return false;
    }
    // Stored before opening, so it stays set even if SDL fails; the copy also supplies the
    // terminator SDL needs.
    State().lastLink = std::string(url);
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        Debug::Log("Device: no window; would open " + State().lastLink);
        return true;
    }
    if (SDL_OpenURL(State().lastLink.c_str()) != 0) {
        Debug::LogWarning(std::string("Device: could not open the link: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Device::LastOpenedLink() {
    return State().lastLink;
}
const std::string& Device::GraphicsDeviceType() {
    return State().graphicsType;
}
const std::string& Device::GraphicsDeviceName() {
    return State().graphicsName;
}

void Device::SetGraphics(std::string type, std::string name) {
    State().graphicsType = std::move(type);
    State().graphicsName = std::move(name);
}

int Device::SystemMemorySizeMB() {
    return SDL_GetSystemRAM();
}

std::string Device::DeviceModel() {
    utsname names{};
    if (uname(&names) != 0) return "Linux desktop";
    return std::string(names.machine) + " " + names.sysname + " desktop";
}
