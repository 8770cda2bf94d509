#pragma once

/// The rain templates the weather makes its rain from: "Soft Rain", "Rain"
/// and "Heavy Rain", each an object "Rain" with a particle system of
/// falling streaks over a 40 m square (finer and slower for soft rain,
/// longer and faster for heavy rain). The rain sets their emission.
class RainPrefabs {
public:
    static constexpr const char* kSoftRain = "Soft Rain";
    static constexpr const char* kRain = "Rain";
    static constexpr const char* kHeavyRain = "Heavy Rain";

    /// Registers the three prefabs with `Resources` (again is harmless).
    static void Register();
};
