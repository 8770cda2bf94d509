#pragma once
#include <vector>

class SingleTruck;

/// The whole bus catalogue: every SingleTruck asset in content/catalogue/trucks/.
/// The garage takes its bus list from its scene instead.
class Trucks {
public:
    /// Folder of the catalogue entries under content/.
    static constexpr const char* kFolder = "catalogue/trucks";

    /// Loads every entry of the folder on the first call (in file name
    /// order; malformed entries are logged and left out) and returns the
    /// cached list afterwards.
    static const std::vector<SingleTruck*>& getObjects();
    /// Forgets the cached list (tests, content reloads).
    static void Reset();

private:
    static inline std::vector<SingleTruck*> dbTracks;
    static inline bool loaded = false;
};
