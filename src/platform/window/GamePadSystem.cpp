/*
 * Turns SDL's game-controller events into named axes and buttons in Input and a list of pads in
 * GamePads. The constructor starts the subsystem, loads mappings, opens the pads already plugged
 * in and installs the rumble handler; BeginFrame then drains the pad events. The order of pads_
 * decides who drives: the front entry does, and axis and button events of the others are dropped.
 * The tables kAxes and kButtons serve event lookup, polling, releasing and the published name
 * lists alike, so a new control needs only a new row and a larger array size.
 */
#include "platform/window/GamePadSystem.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/input/GamePads.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/storage/PersistentDataFolder.h"

namespace {

constexpr const char* kCategory = "pads";
// SDL's raw axis values run from -32768 to 32767, so the lowest one divides to slightly less than
// -1; AxisValue clamps it.
constexpr float kAxisFullScale = 32767.0f;

struct AxisName {
    SDL_GameControllerAxis axis;
    const char* name;
    /// SDL's sticks read y down; the game's read y up.
    float sign;
    bool trigger;
};

constexpr std::array<AxisName, 6> kAxes{{
    {SDL_CONTROLLER_AXIS_LEFTX, "PadLeftX", 1.0f, false},
    {SDL_CONTROLLER_AXIS_LEFTY, "PadLeftY", -1.0f, false},
    {SDL_CONTROLLER_AXIS_RIGHTX, "PadRightX", 1.0f, false},
    {SDL_CONTROLLER_AXIS_RIGHTY, "PadRightY", -1.0f, false},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "PadTriggerLeft", 1.0f, true},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "PadTriggerRight", 1.0f, true},
}};

struct ButtonName {
    SDL_GameControllerButton button;
    const char* name;
};

constexpr std::array<ButtonName, 14> kButtons{{
    {SDL_CONTROLLER_BUTTON_A, "PadA"},
    {SDL_CONTROLLER_BUTTON_B, "PadB"},
    {SDL_CONTROLLER_BUTTON_X, "PadX"},
    {SDL_CONTROLLER_BUTTON_Y, "PadY"},
    {SDL_CONTROLLER_BUTTON_BACK, "PadBack"},
    {SDL_CONTROLLER_BUTTON_START, "PadStart"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "PadLeftStick"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "PadRightStick"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadDpadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDpadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadDpadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadDpadRight"},
}};

// Scales a raw reading to -1…1, applies the sign, and stretches what lies outside a stick's dead
// zone so the output starts from 0 at its edge instead of jumping. With a dead zone of 0.15, v =
// 0.575 gives (0.575 - 0.15) / 0.85 = 0.5, and v = -1 still gives -1.
float AxisValue(const AxisName& axis, Sint16 raw) {
    const float v = std::clamp(static_cast<float>(raw) / kAxisFullScale, -1.0f, 1.0f) * axis.sign;
    // Triggers have no dead zone here; a reading below zero counts as released.
    if (axis.trigger) return std::max(v, 0.0f);
    if (std::abs(v) < GamePadSystem::kStickDeadZone) return 0.0f;
    return (v - std::copysign(GamePadSystem::kStickDeadZone, v)) /
           (1.0f - GamePadSystem::kStickDeadZone);
}

const AxisName* FindAxis(Uint8 axis) {
    for (const AxisName& a : kAxes) {
        if (a.axis == axis) return &a;
    }
    return nullptr;
}

// Null for a button outside the table, such as the guide button; BeginFrame then ignores the
// event.
const char* FindButton(Uint8 button) {
    for (const ButtonName& b : kButtons) {
        if (b.button == button) return b.name;
    }
    return nullptr;
}

void ReleaseAll() {
    for (const AxisName& a : kAxes)
        Input::SetAxis(a.name, 0.0f);
    for (const ButtonName& b : kButtons)
        Input::SetButton(b.name, false);
}

}  // namespace

// Built from kAxes on the first call, in table order; later calls return the same list.
const std::vector<std::string>& GamePadSystem::AxisNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const AxisName& a : kAxes)
            list.emplace_back(a.name);
        return list;
    }();
    return names;
}

const std::vector<std::string>& GamePadSystem::ButtonNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ButtonName& b : kButtons)
            list.emplace_back(b.name);
        return list;
    }();
    return names;
}

GamePadSystem::GamePadSystem() {
    // The game handles its own signals; SDL is not to install any.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL would read $SDL_GAMECONTROLLERCONFIG_FILE itself, silently; the
    // game reads it below, so a file that cannot be read is reported.
    SDL_SetHintWithPriority(SDL_HINT_GAMECONTROLLERCONFIG_FILE, "", SDL_HINT_OVERRIDE);
    // On failure started_ stays false, which makes BeginFrame and the destructor do nothing, so a
    // subsystem that did not start is not quit either.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(kCategory, std::string("game pads are off: ") + SDL_GetError());
        return;
    }
    started_ = true;
    SDL_GameControllerEventState(SDL_ENABLE);
    // Mappings must be loaded before pads are opened: Open skips a device that
    // SDL_IsGameController rejects, and SDL accepts only devices it has a mapping for.
    LoadMappings();
    OpenAttachedPads();
    GamePads::SetRumbleHandler([this](int id, float low, float high, float seconds) {
        return Rumble(id, low, high, seconds);
    });
}

GamePadSystem::~GamePadSystem() {
    if (!started_) return;
    if (!pads_.empty()) ReleaseAll();
    // Controllers are closed while the subsystem still runs; quitting it comes last.
    for (const OpenPad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    pads_.clear();
    GamePads::Clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A file that cannot be read counts as 0 mappings, so LoadMappings can add the result to its total
// without checking for SDL's negative error value.
int GamePadSystem::LoadMappingFile(const std::string& path, const char* from) {
    const int added = SDL_GameControllerAddMappingsFromFile(path.c_str());
    if (added < 0) {
        Debug::LogWarning(kCategory, std::string("the game-pad mappings of ") + from + " (" + path +
                                         ") cannot be read: " + SDL_GetError());
        return 0;
    }
    Debug::Log(kCategory, std::to_string(added) + " game-pad mappings from " + path);
    return added;
}

void GamePadSystem::LoadMappings() {
    const char* named = std::getenv("SDL_GAMECONTROLLERCONFIG_FILE");
    if (named && *named) mappingsLoaded_ += LoadMappingFile(named, "SDL_GAMECONTROLLERCONFIG_FILE");
    // Read second, so for a pad listed in both files this mapping replaces the earlier one.
    const std::string own = PersistentDataFolder::ResolvedPath() + "/" + kMappingFileName;
    std::error_code error;
    // The error_code overload does not throw, and a failed check counts as no file, so a missing
    // file is skipped without a warning.
    if (std::filesystem::is_regular_file(own, error))
        mappingsLoaded_ += LoadMappingFile(own, "the data folder");
}

void GamePadSystem::OpenAttachedPads() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

void GamePadSystem::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // A device index shifts as devices come and go, while the instance ID stays with a pad as long
    // as it is connected. pads_ and the later events therefore use the ID.
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL also queues an added event for a pad present at start, which OpenAttachedPads has
    // already opened; this check drops the repeat.
    for (const OpenPad& pad : pads_) {
        if (pad.id == id) return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(kCategory, std::string("a game pad would not open: ") + SDL_GetError());
        return;
    }
    pads_.push_back(OpenPad{id, controller});
    const char* name = SDL_GameControllerName(controller);
    GamePads::Pad pad;
    pad.id = id;
    pad.name = name && *name ? name : "Game pad";
    pad.hasRumble = SDL_GameControllerHasRumble(controller) == SDL_TRUE;
    Debug::Log(kCategory, "game pad connected: " + pad.name + (pad.hasRumble ? " (rumble)" : ""));
    // The new pad is already in the list, so a size of 1 means it is alone and drives. Its state
    // is read at once because events report only changes: a stick already held over would
    // otherwise go unseen until it moved.
    const bool drives = pads_.size() == 1;
    if (drives) ReadDrivingPad();
    GamePads::Add(std::move(pad));
}

// With pads 4 and 7 open, removing 4 releases everything in Input, moves 7 to the front and reads
// its state; removing 7 leaves Input untouched. An ID that is not open is ignored.
void GamePadSystem::Close(int id) {
    auto it =
        std::find_if(pads_.begin(), pads_.end(), [id](const OpenPad& p) { return p.id == id; });
    if (it == pads_.end()) return;
    // Worked out before the erase, which invalidates the iterator.
    const bool wasDriving = it == pads_.begin();
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    if (wasDriving) {
        ReleaseAll();
        // The next pad drives with whatever it holds right now.
        if (!pads_.empty()) ReadDrivingPad();
    }
    Debug::Log(kCategory, std::string("game pad disconnected") + (wasDriving ? " (it drove)" : ""));
    GamePads::Remove(id);
}

bool GamePadSystem::Drives(int id) const {
    return !pads_.empty() && pads_.front().id == id;
}

// Callers must make sure pads_ is not empty, since the front entry is used unchecked.
void GamePadSystem::ReadDrivingPad() {
    SDL_GameController* controller = pads_.front().controller;
    for (const AxisName& a : kAxes)
        Input::SetAxis(a.name, AxisValue(a, SDL_GameControllerGetAxis(controller, a.axis)));
    for (const ButtonName& b : kButtons)
        Input::SetButton(b.name, SDL_GameControllerGetButton(controller, b.button) != 0);
}

// Works for any open pad, and returns false for an unknown ID or when SDL refuses. Strengths are
// expected in 0…1 and spread over 16 bits, so 0.5 becomes 32768; 0.25 seconds becomes 250 ms.
bool GamePadSystem::Rumble(int id, float low, float high, float seconds) {
    for (const OpenPad& pad : pads_) {
        if (pad.id != id) continue;
        const auto strength = [](float s) { return static_cast<Uint16>(std::lround(s * 0xFFFF)); };
        const auto millis = static_cast<Uint32>(std::lround(seconds * 1000.0f));
        return SDL_GameControllerRumble(pad.controller, strength(low), strength(high), millis) == 0;
    }
    return false;
}

void GamePadSystem::BeginFrame() {
    if (!started_) return;
    // SDL_PeepEvents does not gather input by itself, so the queue has to be filled first.
    SDL_PumpEvents();
    SDL_Event event;
    // Only the pads' own events: the window takes the rest.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) >
           0) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                // For an added device, which is a device index; in the other cases below it is an
                // instance ID. Open and Close therefore take different kinds of number.
                Open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                Close(event.cdevice.which);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (!Drives(event.caxis.which)) break;
                if (const AxisName* axis = FindAxis(event.caxis.axis))
                    Input::SetAxis(axis->name, AxisValue(*axis, event.caxis.value));
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (!Drives(event.cbutton.which)) break;
                if (const char* name = FindButton(event.cbutton.button))
                    Input::SetButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            default:
                // Raw joystick events, battery and sensor reports: not the game's.
                break;
        }
    }
}
