/*
 * Reads the catalogue's files through the game's loaders and adds each problem to the shared
 * report under the file it concerns. Loaders that log their errors go through LoadLogged, while
 * those that hand back an error string are called directly. A file that fails to load is reported
 * and gets no further checks, and the run goes on with the next one. CheckCities collects the
 * cities whose city file exists, and CheckList then looks those up in the map's list, so the
 * cities must be checked first. Cities() is empty until Run has been called.
 */
#include "scenes/CatalogueContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <nlohmann/json.hpp>

#include "busline/CashDeskContent.h"
#include "busline/PassengerPrefabs.h"
#include "menus/art/GameSprites.h"
#include "persistence/CitiesList.h"
#include "persistence/GameCity.h"
#include "persistence/Inapp.h"
#include "persistence/SingleTruck.h"
#include "platform/runtime/Resources.h"
#include "platform/vehicle/VehicleTuning.h"
#include "scenes/BusPrefab.h"
#include "scenes/ContentCheck.h"
#include "scenes/detail/BusModels.h"
#include "scenes/detail/LoggedErrors.h"

namespace {

// The error_code overload returns false instead of throwing when the path is missing or cannot be
// examined.
bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

constexpr const char* kCitiesFolder = "catalogue/cities";
constexpr const char* kListFile = "catalogue/citieslist.json";

/// "catalogue/cities/maplewood.json" → "catalogue/cities/maplewood".
std::string AssetPath(const std::string& file) {
    // Five is the length of ".json", so the name passed in must end with it; the ending itself is
    // not tested here.
    return file.substr(0, file.size() - 5);
}

/// Loads one asset with `load` and reports what it logged.
template <class Load>
void LoadLogged(ContentCheck& report, const std::string& file, Load load) {
    // The collector has to exist before load() runs, because the messages are taken from it
    // afterwards. They are reported even when the load succeeded.
    ContentDetail::LoggedErrors errors;
    report.Checked(file);
    const bool loaded = load();
    std::vector<std::string> messages = errors.Take();
    for (const std::string& message : messages)
        report.Add(file, message);
    // The general message is only for a loader that failed without logging; otherwise its own
    // messages already tell the reason.
    if (!loaded && messages.empty()) report.Add(file, "cannot be loaded");
}

}  // namespace

void CatalogueContentCheck::Run() {
    CheckShopAndBuses();
    CheckVehicles();
    CheckBusModels();
    CheckPassengerContent();
    CheckCities();
    CheckList();
}

void CatalogueContentCheck::CheckShopAndBuses() {
    for (const std::string& file : report_.Files("catalogue/shop")) {
        LoadLogged(report_, file, [&] { return Inapp::Load(AssetPath(file)) != nullptr; });
    }
    // Maps each bus number to the first file that used it. emplace leaves an existing entry alone,
    // so if three files share number 3, the second and the third are both reported against the
    // first.
    std::map<int, std::string> numbers;
    for (const std::string& file : report_.Files("catalogue/trucks")) {
        SingleTruck* truck = nullptr;
        // The lambda assigns the pointer and returns it as the success flag, which keeps the
        // loaded bus at hand for the checks below.
        LoadLogged(report_, file, [&] { return (truck = SingleTruck::Load(AssetPath(file))); });
        if (!truck) continue;
        if (!numbers.emplace(truck->num, file).second)
            report_.Add(file, "bus number " + std::to_string(truck->num) + " is also used by " +
                                  numbers[truck->num]);
        // The garage and the lines panel show the bus's render.
        if (truck->imageAtlasName != kBusRenders)
            report_.Add(file, "the bus's picture is looked for in \"" + truck->imageAtlasName +
                                  "\"; bus renders are in \"" + kBusRenders + "\"");
        else
            CheckPicture(file, std::string(kBusRenders) + "/" + truck->imageName + ".png",
                         "the bus has no picture", "scripts/render-buses.sh");
        // Equal numbers pass: 4 boarding per stop with 4 seats is accepted, 5 with 4 is reported.
        if (truck->realPassengersNumber < truck->passengersNumber)
            report_.Add(file, "more passengers board per stop (" +
                                  std::to_string(truck->passengersNumber) +
                                  ") than the bus has seats (" +
                                  std::to_string(truck->realPassengersNumber) + ")");
    }
}

void CatalogueContentCheck::CheckVehicles() {
    for (const std::string& file : report_.Files("vehicles")) {
        report_.Checked(file);
        std::string error;
        // This loader returns its error as text, so no log has to be collected, and the loaded
        // tuning is not kept.
        if (!VehicleTuning::Load(AssetPath(file), error)) report_.Add(file, error);
    }
}

void CatalogueContentCheck::CheckBusModels() {
    const std::string index = std::string(BusPrefab::kIndexPath) + ".json";
    // Without an index the whole step is skipped, the animators included, and nothing is reported.
    if (!IsRegularFile(report_.PathOf(index))) return;
    report_.Checked(index);
    const ContentDetail::BusModels models = ContentDetail::BusModels::Load();
    for (const std::string& problem : models.problems) {
        const std::size_t colon = problem.find(".json: ");
        report_.Add(problem.substr(0, colon + 5), problem.substr(colon + 7));
    }
    // These files are only marked as checked; the loop does not open them.
    for (const std::string& file : report_.Files("buses")) {
        report_.Checked(file);
    }
    const std::string animators = std::string(BusPrefab::kAnimatorsPath) + ".json";
    // All four animators live in one file, so each is loaded by name and a failure of one does not
    // stop the others.
    for (const char* name : {"door", "platform", "wipers", "driver"}) {
        LoadLogged(report_, animators, [&] { return BusPrefab::LoadAnimator(name).has_value(); });
    }
}

void CatalogueContentCheck::CheckPassengerContent() {
    const std::string desk = std::string(CashDeskContent::kDefaultPath) + ".json";
    // A missing desk file is passed over without a report, as is a missing pools file below.
    if (IsRegularFile(report_.PathOf(desk))) {
        report_.Checked(desk);
        std::string error;
        const std::optional<CashDeskContent> content =
            CashDeskContent::Load(CashDeskContent::kDefaultPath, error);
        if (!content) report_.Add(desk, error);
        // Every coin, note and ticket the desk shows has its picture.
        std::vector<std::string> pictures = {content ? content->normalTicket.picture : "",
                                             content ? content->halfTicket.picture : ""};
        if (content) {
            for (const auto* list : {&content->passengerMoney, &content->changeMoney})
                for (const CashDeskContent::Denomination& d : *list)
                    pictures.push_back(d.picture);
        }
        // After a failed load the list holds just two empty names, and the test of content keeps
        // them from being reported as missing pictures. A missing picture used by several
        // denominations is reported once for each.
        for (const std::string& picture : pictures) {
            if (content && !GameSprites::Has(picture))
                report_.Add(desk, "the game has no picture \"" + picture + "\"");
        }
    }
    const std::string pools = std::string(PassengerPrefabs::kPoolsPath) + ".json";
    if (IsRegularFile(report_.PathOf(pools))) {
        report_.Checked(pools);
        std::string error;
        if (!PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, error))
            report_.Add(pools, error);
    }
}

void CatalogueContentCheck::CheckCities() {
    // Each map leads from a value to the first file that used it, so a clash is reported on the
    // later file and names the earlier one.
    std::map<std::string, std::string> names, scenes, keys;
    for (const std::string& file : report_.Files(kCitiesFolder)) {
        GameCity* city = nullptr;
        LoadLogged(report_, file, [&] { return (city = GameCity::Load(AssetPath(file))); });
        if (!city) continue;
        auto unique = [&](std::map<std::string, std::string>& seen, const std::string& value,
                          const char* what) {
            if (!seen.emplace(value, file).second)
                report_.Add(
                    file, std::string(what) + " \"" + value + "\" is also used by " + seen[value]);
        };
        unique(names, city->cityName, "the city name");
        unique(scenes, city->sceneName, "the scene name");
        // Cities without a shop key are left out, or every second one would count as a duplicate
        // of the empty key.
        if (!city->anroid_key.empty()) unique(keys, city->anroid_key, "the shop key");
        const std::string cityFile = city->cityFile + ".json";
        // A city without its city file never enters the lists below, so neither its picture nor
        // its place on the map is checked.
        if (!IsRegularFile(report_.PathOf(cityFile))) {
            report_.Add(file, "field 'cityFile' names " + cityFile + ", which does not exist");
            continue;
        }
        CheckPicture(file, city->PhotoPath(), "the city card shows no picture",
                     "citybus render-city-photo");
        // The two vectors grow together, so one index means the same city in both; CheckList
        // relies on this. A faulty picture does not keep a city out.
        cities_.push_back({cityFile, file, city->linesNumber, city->busStops, city->PhotoPath()});
        cityNames_.push_back(city->cityName);
    }
}

// A missing picture is reported on the asset that needs it, with the tool that makes it; a faulty
// one is reported on the picture itself.
void CatalogueContentCheck::CheckPicture(const std::string& asset, const std::string& photo,
                                         const std::string& lack, const std::string& maker) {
    const std::string path = report_.PathOf(photo);
    std::error_code error;
    // One call answers both whether the file is there and how many bytes it has for the limit
    // below.
    const auto bytes = std::filesystem::file_size(path, error);
    if (error) {
        report_.Add(asset, lack + ": " + photo + " is missing (" + maker + " makes it)");
        return;
    }
    report_.Checked(photo);
    // The PNG signature, then the IHDR chunk with the width and height.
    unsigned char header[24] = {};
    // The 24 bytes are 8 of signature, 4 of chunk length, 4 of chunk type, then width and height.
    // A shorter file leaves the rest of the buffer zero, so one that ends after the signature
    // yields a size of 0 x 0.
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(header), sizeof header);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) {
        report_.Add(photo, "is not a PNG picture");
        return;
    }
    // PNG stores numbers with the highest byte first: 00 00 02 00 gives 512. The cast keeps a top
    // byte of 0x80 or more from overflowing a signed int when shifted.
    auto be32 = [&](int at) {
        return (static_cast<unsigned>(header[at]) << 24) | (header[at + 1] << 16) |
               (header[at + 2] << 8) | header[at + 3];
    };
    const unsigned width = be32(16), height = be32(20);
    // The limits are inclusive: 1024 x 1024 pixels in exactly 409600 bytes passes.
    if (width == 0 || height == 0 || width > kMostPhotoPixels || height > kMostPhotoPixels ||
        bytes > kMostPhotoBytes)
        report_.Add(photo, "is " + std::to_string(width) + " x " + std::to_string(height) +
                               " pixels in " + std::to_string(bytes / 1024) +
                               " KB; a picture is at most " + std::to_string(kMostPhotoPixels) +
                               " pixels a side and " + std::to_string(kMostPhotoBytes / 1024) +
                               " KB");
}

void CatalogueContentCheck::CheckList() {
    if (!IsRegularFile(report_.PathOf(kListFile))) {
        report_.Add(kListFile, "the map's list of cities is missing");
        return;
    }
    CitiesList* list = nullptr;
    LoadLogged(report_, kListFile,
               [&] { return (list = CitiesList::Load(AssetPath(kListFile))) != nullptr; });
    if (!list) return;
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        // A negative index means the name is not in the list. The lookup uses the city's name, not
        // its file.
        if (list->IndexOf(cityNames_[i]) < 0)
            report_.Add(cities_[i].asset,
                        "the city is not on the map (" + std::string(kListFile) + ")");
    }
}
