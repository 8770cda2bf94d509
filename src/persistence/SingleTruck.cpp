/*
 * Turns a catalogue JSON file into a shared SingleTruck and answers questions about that bus. Load
 * normalises the path to a key, looks in the cache, and otherwise reads the fields, resolves the
 * shop items they name and caches the entry only when all of that succeeded. The cache owns the
 * entries and callers hold plain pointers, so ClearLoaded must run only when none of those is
 * still in use. Upgrade levels are not part of the asset: they go through OrvPlayerPrefs under
 * keys built from `num`, and the level members merely mirror the last value read or written.
 */
#include "persistence/SingleTruck.h"

#include <algorithm>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "persistence/Inapp.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/detail/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

// Kept in the order of TruckTypes, because ReadFields casts the index of the matched name straight
// to the enum: "TRUCK_3" stands at index 2, the value of TRUCK_3.
const std::vector<std::string> kTruckTypeNames = {"TRUCK_1", "TRUCK_2", "TRUCK_3", "TRUCK_4",
                                                  "TRUCK_5", "TRUCK_6", "TRUCK_7", "TRUCK_8"};
constexpr const char* kPicturesFolder = "VehicleRenders/";
constexpr const char* kPictureExtension = ".png";

// Owns each loaded entry under its path without ".json". Being a local static, the map is built on
// first use, whatever the order in which other statics start.
std::map<std::string, std::unique_ptr<SingleTruck>, std::less<>>& LoadedTrucks() {
    static std::map<std::string, std::unique_ptr<SingleTruck>, std::less<>> trucks;
    return trucks;
}

/// Resolves a shop item path field; an empty path means no item. False when
/// the item named cannot be loaded.
bool ResolveItem(const std::string& itemPath, Inapp*& out) {
    // `out` is left as it was, which for a new SingleTruck is null, so an optional item that is
    // not named counts as success.
    if (itemPath.empty()) return true;
    out = Inapp::Load(itemPath);
    return out != nullptr;
}

// Holds the shop item paths between reading the fields and resolving them, so no item is loaded
// for an asset whose own fields are bad.
struct ItemPaths {
    std::string inapp, level1, level2, level3, level4;
};

/// Bounds of a bus's figures: far above any bus, low enough that what the
/// game adds and multiplies of them (the pay of a stop: passengers × fare)
/// stays within an int.
constexpr int kMostNumber = 100000;
constexpr int kMostPassengers = 500;
constexpr int kMostFigure = 1000000;
constexpr int kMostLevel = 100;
constexpr int kMostPrice = 100000000;

// Fills `truck` and `items` from the asset. It does not stop at a bad field; the caller has to
// check `fields.Ok()` before using either of them.
void ReadFields(JsonFields& fields, SingleTruck& truck, ItemPaths& items) {
    // Starts at 0, so an asset without a "truck" field ends up as TRUCK_1.
    int truckType = 0;
    fields.Int("num", truck.num, 0, kMostNumber, JsonNeed::Required);
    fields.String("vehicletName", truck.vehicletName, JsonNeed::Required);
    fields.String("vehicletResourcesPatch", truck.vehicletResourcesPatch, JsonNeed::Required);
    fields.String("inapp", items.inapp);
    fields.Name("truck", kTruckTypeNames, truckType);
    fields.Int("health", truck.health, 0, kMostFigure);
    fields.Int("speed", truck.speed, 0, kMostFigure);
    fields.Int("passengersNumber", truck.passengersNumber, 0, kMostPassengers);
    fields.Int("realPassengersNumber", truck.realPassengersNumber, 0, kMostPassengers);
    fields.Int("maxSatisfaction", truck.maxSatisfaction, 0, kMostFigure);
    fields.Int("fuelCapacity", truck.fuelCapacity, 0, kMostFigure);
    fields.String("level1_upgrade", items.level1);
    fields.String("level2_upgrade", items.level2);
    fields.String("level3_upgrade", items.level3);
    fields.String("level4_upgrade", items.level4);
    fields.Int("protectionMaxLevel", truck.protectionMaxLevel, 0, kMostLevel);
    fields.Int("handlingMaxLevel", truck.handlingMaxLevel, 0, kMostLevel);
    fields.Int("passengersMaxLevel", truck.passengersMaxLevel, 0, kMostLevel);
    fields.Int("engineMaxLevel", truck.engineMaxLevel, 0, kMostLevel);
    fields.Bool("unlocked", truck.unlocked);
    fields.Int("price", truck.price, 0, kMostPrice);
    fields.String("imageAtlasName", truck.imageAtlasName);
    fields.String("imageName", truck.imageName);
    truck.truck = static_cast<SingleTruck::TruckTypes>(truckType);
}

}  // namespace

// A failed load leaves nothing in the cache, so a later call for the same path goes through the
// whole attempt again.
SingleTruck* SingleTruck::Load(std::string_view path) {
    const std::string key = AssetPaths::Key(path);
    auto& trucks = LoadedTrucks();
    if (auto it = trucks.find(key); it != trucks.end()) return it->second.get();
    const nlohmann::json* asset = Resources::LoadJson(key);
    if (!asset) return nullptr;

    auto truck = std::make_unique<SingleTruck>();
    ItemPaths items;
    JsonFields fields(*asset, key + ".json", JsonFieldStyle::Listed);
    ReadFields(fields, *truck, items);
    if (!fields.Ok()) {
        Debug::LogError(fields.Message());
        return nullptr;
    }
    // The chain stops at the first item that fails, and the message below therefore names the file
    // but not the item.
    const bool itemsLoaded = ResolveItem(items.inapp, truck->inapp) &&
                             ResolveItem(items.level1, truck->level1_upgrade) &&
                             ResolveItem(items.level2, truck->level2_upgrade) &&
                             ResolveItem(items.level3, truck->level3_upgrade) &&
                             ResolveItem(items.level4, truck->level4_upgrade);
    if (!itemsLoaded) {
        Debug::LogError("content file " + key + ".json: a shop item it names cannot be loaded");
        return nullptr;
    }
    // The plain pointer is taken before the move, which leaves `truck` null.
    SingleTruck* loaded = truck.get();
    trucks.emplace(key, std::move(truck));
    return loaded;
}

void SingleTruck::ClearLoaded() {
    LoadedTrucks().clear();
}

GameObject* SingleTruck::LoadVehicle(Transform* parent) const {
    // Asking first makes an unregistered model a plain null result, without an attempt to build
    // it.
    if (!Resources::HasPrefab(vehicletResourcesPatch)) return nullptr;
    return Resources::Instantiate(vehicletResourcesPatch, parent);
}

// Only a found picture is cached. While the file is missing each call looks again, so a picture
// that appears later is still found; once cached, a change of `imageName` has no effect. The
// returned pointer refers to a member and lives as long as this entry.
const std::string* SingleTruck::GetSprite() {
    if (!cacheSprite.empty()) return &cacheSprite;
    if (imageName.empty()) return nullptr;
    const std::string picture = kPicturesFolder + imageName + kPictureExtension;
    if (!Resources::Exists(picture)) return nullptr;
    cacheSprite = picture;
    return &cacheSprite;
}

// The store is the authority: the cache is overwritten on each read, so a level changed directly
// in the store is seen. For num 3 and "_engine" the key is "3_engine", which means two entries
// with the same `num` would share their levels.
int SingleTruck::ReadLevel(const char* suffix, int& cache) {
    const std::string key = std::to_string(num) + suffix;
    if (!OrvPlayerPrefs::HasKey(key)) OrvPlayerPrefs::SetInt(key, 0);
    cache = OrvPlayerPrefs::GetInt(key);
    return cache;
}

// Updates the mirror and the store together; the caller flushes with OrvPlayerPrefs::Save when the
// level must survive at once.
void SingleTruck::WriteLevel(const char* suffix, int level, int& cache) {
    cache = level;
    OrvPlayerPrefs::SetInt(std::to_string(num) + suffix, level);
}

int SingleTruck::engineLevel() {
    return ReadLevel("_engine", _engineLevel);
}
void SingleTruck::setEngineLevel(int level) {
    WriteLevel("_engine", level, _engineLevel);
}
int SingleTruck::handlingLevel() {
    return ReadLevel("_handling", _handlingLevel);
}
void SingleTruck::setHandlingLevel(int level) {
    WriteLevel("_handling", level, _handlingLevel);
}
int SingleTruck::protectionLevel() {
    return ReadLevel("_protection", _protectionLevel);
}
void SingleTruck::setProtectionLevel(int level) {
    WriteLevel("_protection", level, _protectionLevel);
}
int SingleTruck::passengersLevel() {
    return ReadLevel("_passenger", _passengersLevel);
}
void SingleTruck::setPassengersLevel(int level) {
    WriteLevel("_passenger", level, _passengersLevel);
}

int SingleTruck::GetPassengersPerStop() {
    // The level is a stored value: an absurd one must not wrap the sum.
    const int level = std::min(passengersLevel(), kMostPassengers);
    // With 12 passengers, level 3 gives 15 and a stored level of 2000000000 is cut to 500 and
    // gives 512. A negative level counts as no upgrade, so it cannot lower the number.
    return level <= 0 ? passengersNumber : passengersNumber + level;
}

// The asset's own flag wins before the shop item is asked; a bus with neither the flag nor an item
// stays locked.
bool SingleTruck::IsUnlocked() {
    if (unlocked) return true;
    return inapp ? inapp->unlocked() : false;
}
