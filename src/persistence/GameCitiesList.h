#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GameCity;

/// The authoring table of road distances between the game's cities, filled
/// by `citybus cities-distance` from a distance service's answers (the
/// Distance Matrix service's XML form) and kept as
/// content/catalogue/citiesdistances.json:
///
///     { "cities": ["catalogue/cities/maplewood", …],
///       "citiesPair": [{ "city1": "catalogue/cities/maplewood",
///                        "city2": "catalogue/cities/harborcity",
///                        "distance": 41250 }, …] }
///
/// Cities are named by their asset path; `distance` is the service's figure
/// as it reports it (metres).
class GameCitiesList {
public:
    /// Where the table lives under content/.
    static constexpr const char* kAsset = "catalogue/citiesdistances";
    /// The folder of the city assets `Generate` reads.
    static constexpr const char* kCitiesFolder = "catalogue/cities";
    /// The service's path; the query is "origins=" + A + "&destinations=" + B.
    static constexpr const char* kRequestPath = "/maps/api/distancematrix/xml";

    struct CitiesPairData {
        const GameCity* city1 = nullptr;
        const GameCity* city2 = nullptr;
        int distance = 0;
    };

    /// Answers one request of the distance service (`path` + "?" + `query`)
    /// with the XML it sent, or false with the reason.
    class DistanceService {
    public:
        virtual ~DistanceService() = default;
        virtual bool Request(const std::string& path, const std::string& query, std::string& answer,
                             std::string& error) = 0;
    };

    std::vector<const GameCity*> cities;
    std::vector<CitiesPairData> citiesPair;

    /// Adds every city of `kCitiesFolder` not yet listed (by `cityName`), in
    /// file-name order, then a pair for every two cities that have none yet
    /// (in either order), the earlier city first, its distance asked of
    /// `service`. Stops at the first failure, returning false with the reason;
    /// the pairs made before it stay.
    bool Generate(DistanceService& service, std::string& error);
    /// Fills `pair.distance` from the service (see above); false with the
    /// reason when the request fails or the answer has no distance.
    static bool LoadGoogleApiData(CitiesPairData& pair, DistanceService& service,
                                  std::string& error);
    /// "origins=Harbor+City&destinations=Maplewood": blanks become "+", and
    /// every other character that would change the query ("&", "=", "+",
    /// "%", "#" …) is percent-encoded, so a name is only ever a name.
    static std::string DistanceQuery(std::string_view origin, std::string_view destination);

    /// The table as JSON (above), and read back: false with every problem
    /// (an unknown city, a pair of one city) in `error` and `out` unchanged.
    nlohmann::json ToJson() const;
    static bool FromJson(const nlohmann::json& json, GameCitiesList& out, std::string& error);

private:
    bool HasPair(const GameCity* a, const GameCity* b) const;
    void AddCity(const GameCity* city, std::string path);
    std::string PathOf(const GameCity* city) const;

    /// The asset path of each of `cities`, in step with it.
    std::vector<std::string> paths_;
};
