#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip;
class AudioSystem;

/// The game's sounds: every clip by name (made on first use, kept for the
/// run) and the sound groups the game plays by name.
///
/// Clips: "EngineHum", "EngineLoad", "Horn", "honk", "door", "Hydraulics", "IndicatorTick",
/// "Beep", "BeepSmooth", "Rain", "CityDay", "CityNight", "CityEffects",
/// "Passengers", "TicketPrinter", "Coins", "tap", "wrench", "MenuMusic".
/// Groups: "Horn", "LeftTurnSignal", "RightTurnSignal" (ticking loops on
/// their own buses), "Beep", "BeepSmooth", "CityDay", "CityNight",
/// "CityEffects", "Rain", "Passengers" (loops), "DoorOpen", "Kneel",
/// "TicketPrinter", "Coins".
class GameSounds {
public:
    /// The clip, or null for an unknown name.
    static std::shared_ptr<const AudioClip> Clip(std::string_view name);
    static std::vector<std::string> ClipNames();
    /// Defines the game's sound groups on `system`.
    static void DefineGroups(AudioSystem& system);
};
