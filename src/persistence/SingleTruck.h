#pragma once
#include <string>
#include <string_view>

class GameObject;
class Inapp;
class Transform;

/// The catalogue entry of one bus model: a data asset loaded from
/// content/catalogue/trucks/. Its upgrade levels are kept in the settings
/// store under `num` + "_engine", "_handling", "_protection", "_passenger",
/// per bus model and shared by every profile.
///
/// Asset fields (JSON) are named like the members below; "inapp" and the
/// "levelN_upgrade" fields hold shop item paths ("catalogue/shop/bus2"),
/// "truck" one of "TRUCK_1" ... "TRUCK_8". "num", "vehicletName" and
/// "vehicletResourcesPatch" are required.
class SingleTruck {
public:
    /// Model tags; not read by the game.
    enum class TruckTypes {
        TRUCK_1,
        TRUCK_2,
        TRUCK_3,
        TRUCK_4,
        TRUCK_5,
        TRUCK_6,
        TRUCK_7,
        TRUCK_8
    };

    /// The shop item through which the bus is bought; may be null.
    Inapp* inapp = nullptr;
    /// Display name.
    std::string vehicletName;
    /// Prefab path of the bus model ("TrucksPrefabs/...").
    std::string vehicletResourcesPatch;
    TruckTypes truck = TruckTypes::TRUCK_1;
    /// Collisions the bus can take.
    int health = 5;
    /// Top speed shown in the garage, km/h.
    int speed = 60;
    /// Passengers boarding per stop before upgrades.
    int passengersNumber = 0;
    /// Seat count shown in the garage.
    int realPassengersNumber = 0;
    /// Satisfaction capacity.
    int maxSatisfaction = 100;
    /// Tank capacity; the bus fills its tank to it.
    int fuelCapacity = 500;
    /// Upgrade items and level caps; not read by the game.
    Inapp* level1_upgrade = nullptr;
    Inapp* level2_upgrade = nullptr;
    Inapp* level3_upgrade = nullptr;
    Inapp* level4_upgrade = nullptr;
    int protectionMaxLevel = 0;
    int handlingMaxLevel = 0;
    int passengersMaxLevel = 0;
    int engineMaxLevel = 0;
    /// Caches of the stored upgrade levels (see the properties).
    int _protectionLevel = 0;
    int _handlingLevel = 0;
    int _passengersLevel = 0;
    int _engineLevel = 0;
    /// The bus's number: prefix of its upgrade keys, shape of the stop bays.
    int num = 0;
    /// Owned from the start.
    bool unlocked = false;
    /// Price shown in the garage.
    int price = 0;
    /// Sprite atlas holding the bus's picture (lines panel).
    std::string imageAtlasName;
    /// The picture's name in its atlas and under "VehicleRenders/".
    std::string imageName;

    /// The entry at `path` under content/ (".json" optional), loaded once and
    /// shared; null with a logged error when missing or malformed.
    static SingleTruck* Load(std::string_view path);
    /// Forgets every loaded entry (tests, content reloads).
    static void ClearLoaded();

    /// Builds the bus model under `parent` (or as a root); null when no
    /// model is registered at `vehicletResourcesPatch`.
    GameObject* LoadVehicle(Transform* parent = nullptr) const;
    /// The content path of the picture "VehicleRenders/" + imageName
    /// (".png"), found once and cached; null while it is missing.
    const std::string* GetSprite();

    /// Upgrade levels: a read returns the stored level, writing 0 first when
    /// the key is missing; a write stores it (no flush).
    int engineLevel();
    void setEngineLevel(int level);
    int handlingLevel();
    void setHandlingLevel(int level);
    int protectionLevel();
    void setProtectionLevel(int level);
    int passengersLevel();
    void setPassengersLevel(int level);

    /// Passengers boarding per stop: passengersNumber plus the passenger
    /// upgrade level when that is above 0.
    int GetPassengersPerStop();
    /// Owned from the start, or its shop item is owned by the current profile.
    bool IsUnlocked();

private:
    int ReadLevel(const char* suffix, int& cache);
    void WriteLevel(const char* suffix, int level, int& cache);

    /// The picture's content path once found.
    std::string cacheSprite;
};
