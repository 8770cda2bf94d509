#pragma once
#include <string>
#include <vector>

class ContentCheck;

/// The content check's part for the catalogue: the cities
/// (content/catalogue/cities/, `GameCity`), the map's list
/// (content/catalogue/citieslist.json, `CitiesList`), the shop items
/// (catalogue/shop/, `Inapp`), the buses (catalogue/trucks/, `SingleTruck`),
/// the vehicle tunings (vehicles/, `VehicleTuning`), the bus models
/// (buses/, `BusModel` and their animators), the cash desk (tickets/desk)
/// and the passenger pools (passengers/pools), each read with the game's
/// own loader. Every city must name a city file that exists, be on
/// the map, have a name, scene and shop key of its own, and a small PNG
/// picture under content/CitiesPhotos/.
class CatalogueContentCheck {
public:
    /// What the city check needs to know of a catalogue city.
    struct PlayableCity {
        /// The city file, relative to the content folder ("cities/maplewood.json").
        std::string cityFile;
        /// The catalogue asset naming it.
        std::string asset;
        int linesNumber = 0;
        int busStops = 0;
        std::string photoFile;
    };

    /// A city card's picture is small: at most this many pixels a side and
    /// this many bytes.
    static constexpr unsigned kMostPhotoPixels = 1024;
    static constexpr unsigned long kMostPhotoBytes = 400 * 1024;

    explicit CatalogueContentCheck(ContentCheck& report) : report_(report) {}

    void Run();
    /// The cities of the catalogue that loaded, in file order.
    const std::vector<PlayableCity>& Cities() const { return cities_; }

private:
    void CheckShopAndBuses();
    void CheckVehicles();
    void CheckBusModels();
    void CheckPassengerContent();
    void CheckCities();
    void CheckList();
    /// A PNG picture of the content: there, readable, small enough.
    void CheckPicture(const std::string& asset, const std::string& photo, const std::string& lack,
                      const std::string& maker);
    /// The folder of the buses' renders (the garage's, the lines panel's).
    static constexpr const char* kBusRenders = "VehicleRenders";

    ContentCheck& report_;
    std::vector<PlayableCity> cities_;
    std::vector<std::string> cityNames_;
};
