#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "persistence/Inapp.h"

/// A city of the game: a data asset under content/catalogue/cities/ that is
/// also the city's shop item (its `Inapp` fields: the coin price of unlocking
/// it and its ownership key). The map screen pages through the cities of the
/// `CitiesList`; the pre-game loader loads `sceneName`; every bus line's
/// level requirement is raised by `levelReq`.
///
/// Asset fields (JSON): the shop-item fields "name", "anroid_key",
/// "coinPrice", "unlockOther", "isUnlocked", "useSaveSlots" and the city's
/// own "cityName", "sceneName", "photo", "shortName", "linesNumber",
/// "busStops", "population", "levelReq" and "cityFile". "cityName",
/// "sceneName", "photo", "shortName" and "cityFile" are required; a field not
/// listed here is a mistake.
///
/// Stored keys (settings store): "bus_profile_unlocked_" + profile number +
/// "_" + `cityName` (bought with coins by that profile; its presence counts)
/// and "discovered_" + `cityName` (1 = discovered; not used by the game).
class GameCity : public Inapp {
public:
    /// Display name; also part of the city's stored keys.
    std::string cityName;
    /// The gameplay scene of the city.
    std::string sceneName;
    /// Picture name under "CitiesPhotos/" (content/CitiesPhotos/<photo>.png).
    std::string photo;
    /// Short name used on the play button ("start in " + shortName).
    std::string shortName;
    /// Number of bus lines, shown.
    int linesNumber = 10;
    /// Number of bus stops, shown.
    int busStops = 30;
    /// Population figure, shown.
    int population = 30;
    /// Player level needed to start the city; also added to every line's
    /// requirement.
    int levelReq = 1;
    /// Content path of the authored city ("cities/maplewood"): the city file
    /// the city's scene is built from, with its baked file beside it.
    std::string cityFile;

    /// The asset at `path` under content/ (".json" optional), loaded once and
    /// shared by every caller; null with a logged error when the file is
    /// missing or malformed.
    static GameCity* Load(std::string_view path);
    /// Forgets every loaded city (tests, content reloads). Pointers handed
    /// out earlier dangle afterwards.
    static void ClearLoaded();
    /// Reads an asset's fields into `out`; false with every problem in
    /// `error` ("content file <where>: field 'x' ...") and `out` unchanged.
    /// Items named by "unlockOther" are loaded with `Inapp::Load`.
    static bool Read(const nlohmann::json& asset, const std::string& where, GameCity& out,
                     std::string& error);

    /// Whether the game controller's current profile bought the city: its
    /// "bus_profile_unlocked_" key exists.
    bool profileUnlocked() const;
    /// true stores the key with 1; false deletes it (a stored 0 would still
    /// count as bought). Nothing is flushed.
    void setProfileUnlocked(bool value);
    /// "discovered_" + cityName exists and equals 1.
    bool discovered() const;
    void setDiscovered(bool value);
    /// Owned by the current profile: its shop item is owned or it was bought
    /// for this profile.
    bool IsOwned();

    /// The content path of the city's picture ("CitiesPhotos/maplewood.png").
    std::string PhotoPath() const;
    /// The city's stored-key prefix for a profile: "bus_profile_unlocked_"
    /// + profile + "_" + cityName.
    std::string ProfileUnlockedKey(int profile) const;
};
