/*
 * Gives a test a game controller that it drives by hand. The constructor attaches a virtual device
 * to SDL and opens it, SetAxis and SetButton feed its raw state, and Unplug, called by the test or
 * by the destructor, closes and detaches it. A rumble sent by SDL comes back through OnRumble into
 * rumbles_. Check Plugged() before using the setters, as attaching or opening can fail.
 */
#pragma once
// Shared by the game-pad tests: one of SDL's virtual game controllers,
// plugged in while it lives (SDL's joystick subsystem must be running, as
// a GamePadSystem keeps it).
#include <SDL.h>

#include <string>

class VirtualPad {
public:
    /// A trigger's raw value runs from here (let go) to 32767 (pressed).
    static constexpr Sint16 kTriggerAtRest = -32768;

    struct Rumbles {
        int count = 0;
        Uint16 low = 0;
        Uint16 high = 0;
    };

    explicit VirtualPad(std::string name, bool withRumble = false) : name_(std::move(name)) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name_.c_str();
        // SDL holds this pointer for the rumble callback, so the pad must stay at one address;
        // this is why copying is deleted.
        desc.userdata = &rumbles_;
        if (withRumble) desc.Rumble = &VirtualPad::OnRumble;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) {
            instance_ = SDL_JoystickGetDeviceInstanceID(index);
            joystick_ = SDL_JoystickOpen(index);
            // A raw 0 is the middle of the range and would read as a trigger pressed halfway.
            SetAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, kTriggerAtRest);
            SetAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kTriggerAtRest);
        }
    }
    ~VirtualPad() { Unplug(); }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    /// SDL's raw value, −32768…32767 (sticks y down).
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    }
    void SetButton(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    }
    void Unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        // Device indices shift as devices come and go, so the device is found again by its
        // instance ID, which stays the same.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
        }
    }
    const Rumbles& rumbles() const { return rumbles_; }

private:
    static int OnRumble(void* userdata, Uint16 low, Uint16 high) {
        auto* rumbles = static_cast<Rumbles*>(userdata);
        ++rumbles->count;
        rumbles->low = low;
        rumbles->high = high;
        return 0;
    }

    std::string name_;
    Rumbles rumbles_;
    SDL_JoystickID instance_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};
