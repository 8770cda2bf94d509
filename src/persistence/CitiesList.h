#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameCity;

/// The cities shown on the map screen, in map order: the data asset
/// content/catalogue/citieslist.json, `{ "cities": ["catalogue/cities/maplewood", …] }`
/// (content paths of `GameCity` assets). Every city must load, and no city
/// may be listed twice.
class CitiesList {
public:
    /// The game's list under content/.
    static constexpr const char* kPath = "catalogue/citieslist";

    /// The cities in map order (loaded once and shared, see GameCity::Load).
    std::vector<GameCity*> cities;

    /// The list at `path` under content/ (".json" optional), loaded once and
    /// shared; null with a logged error when it or one of its cities is
    /// missing or malformed.
    static CitiesList* Load(std::string_view path = kPath);
    /// Forgets the loaded lists (tests, content reloads).
    static void ClearLoaded();
    /// Reads a list's fields into `out`, loading its cities; false with the
    /// problems in `error` and `out` unchanged.
    static bool Read(const nlohmann::json& asset, const std::string& where, CitiesList& out,
                     std::string& error);

    /// Index of the city with `cityName`, or -1.
    int IndexOf(std::string_view cityName) const;
};
