#pragma once
#include <string>
#include <vector>

#include "platform/runtime/EngineSystem.h"

struct _SDL_GameController;

/// The game pads, through SDL's game-controller layer, as an engine system.
/// It needs no window: headless tests plug SDL's virtual pads into it.
///
/// - Start: SDL's game-controller subsystem, then the mapping files for pads
///   SDL does not know by itself: the one $SDL_GAMECONTROLLERCONFIG_FILE
///   names and "gamecontrollerdb.txt" in the data folder, each when present
///   (a file that cannot be read is logged and skipped). Pads already
///   plugged in are opened.
/// - Every frame (BeginFrame, before the window's events): a pad plugged in
///   is opened and joins `GamePads`; the first one connected drives, and
///   only its sticks, triggers and buttons reach `Input`, in SDL's layout:
///   axes "PadLeftX", "PadLeftY", "PadRightX", "PadRightY" (−1…1, y up,
///   with a dead zone of kStickDeadZone) and "PadTriggerLeft",
///   "PadTriggerRight" (0…1); buttons "PadA", "PadB", "PadX", "PadY",
///   "PadBack", "PadStart", "PadLeftStick", "PadRightStick",
///   "PadLeftShoulder", "PadRightShoulder", "PadDpadUp", "PadDpadDown",
///   "PadDpadLeft", "PadDpadRight". A pad pulled out is closed; when it was
///   driving, every pad axis and button is released in that same frame and
///   the next pad takes over with what it holds at that moment.
/// - `GamePads::Rumble` reaches the driving pad's motors.
class GamePadSystem : public EngineSystem {
public:
    static constexpr const char* kMappingFileName = "gamecontrollerdb.txt";
    static constexpr float kStickDeadZone = 0.15f;

    GamePadSystem();
    ~GamePadSystem() override;
    GamePadSystem(const GamePadSystem&) = delete;
    GamePadSystem& operator=(const GamePadSystem&) = delete;

    /// False when SDL's game-controller subsystem would not start (logged);
    /// the game then plays without pads.
    bool Started() const { return started_; }
    /// Mappings read from the two files at start.
    int MappingsLoaded() const { return mappingsLoaded_; }

    void BeginFrame() override;

    /// Every axis and button name the pads write into `Input`.
    static const std::vector<std::string>& AxisNames();
    static const std::vector<std::string>& ButtonNames();

private:
    struct OpenPad {
        int id = 0;
        _SDL_GameController* controller = nullptr;
    };

    void LoadMappings();
    int LoadMappingFile(const std::string& path, const char* from);
    void OpenAttachedPads();
    void Open(int deviceIndex);
    void Close(int id);
    bool Drives(int id) const;
    /// Writes what the driving pad holds now into `Input`.
    void ReadDrivingPad();
    bool Rumble(int id, float low, float high, float seconds);

    std::vector<OpenPad> pads_;
    bool started_ = false;
    int mappingsLoaded_ = 0;
};
