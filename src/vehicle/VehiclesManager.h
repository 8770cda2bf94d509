#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "persistence/OrvFile.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/EventConnections.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class SingleTruck;
class Vehicle;

/// The player's vehicles in the world: one record per vehicle (position,
/// rotation, fuel, engine state, wear), kept per profile in the persistent
/// data folder's "/vehicles_" + profile number + ".orv" (an MS-NRBF list of
/// `VehiclesManager+VehicleData` records).
///
/// How it works: the component lives on the scene object "VehiclesManager",
/// kept across scene loads. Its first lookup loads the records of the then
/// current profile. While enabled it answers the HUD's save-data event by
/// writing the current profile's file. File errors are reported through
/// DebugHelper and never clear the list in memory.
class VehiclesManager : public Component {
public:
    /// One vehicle's stored state (a plain record; the fields but `truck` are
    /// the stored members, in file order).
    class VehicleData {
    public:
        /// Record id, matched against the profile's `currentTruck`.
        int truckId = 0;
        /// Model name under "TrucksPrefabs/".
        std::string prefabName;
        float position_x = 0.0f, position_y = 0.0f, position_z = 0.0f;
        float rotation_x = 0.0f, rotation_y = 0.0f, rotation_z = 0.0f, rotation_w = 0.0f;
        /// Indices into the manager's damage ratio arrays, and the damage
        /// accumulated per part.
        int gearboxLevel = 0, gearboxDamage = 0;
        int tiresLevel = 0, tiresDamage = 0;
        int engineLevel = 0, engineDamage = 0;
        /// Collision count (the bus shows its windshield object by it).
        int collisions = 0;
        bool isAvailable = true;    ///< not read
        bool isConntected = false;  ///< not read
        /// The engine was running when saved.
        bool isStarted = false;
        int lights = 0;  ///< not read
        /// Fuel when saved; -1 means a full tank.
        float currentFuel = kFullTank;
        float colorR = 0.0f, colorG = 0.0f, colorB = 0.0f, colorA = 0.0f;
        /// Runtime link to the catalogue entry; never stored.
        SingleTruck* truck = nullptr;

        static constexpr float kFullTank = -1.0f;

        glm::vec3 GetPosition() const { return {position_x, position_y, position_z}; }
        void SetPosition(float x, float y, float z);
        /// The stored quaternion; an all-zero one (never saved) reads as no
        /// rotation.
        glm::quat GetRotation() const;
        void SetRotation(float x, float y, float z, float w);
        glm::vec4 GetColor() const { return {colorR, colorG, colorB, colorA}; }
        void SetColor(float r, float g, float b, float a);

        /// Damage / the manager's ratio at the record's level for that part
        /// (integer division); 0 when the ratio is 0, its level is outside the
        /// array, or there is no manager.
        int GetEngineDamage() const;
        int GetGearboxDamage() const;
        int GetTiresDamage() const;
        int GetEngineDamage(const VehiclesManager& manager) const;
        int GetGearboxDamage(const VehiclesManager& manager) const;
        int GetTiresDamage(const VehiclesManager& manager) const;

        bool operator==(const VehicleData& other) const;
    };

    std::string defaultTruckPrefab = "Truck1";  ///< not read
    /// The records; the scene may supply entries. Pointers into it last until
    /// the list changes.
    std::vector<VehicleData> vehiclesLoaded;
    /// The player's vehicle in the world.
    ObjectPtr<Vehicle> currentTruck;
    ObjectPtr<GameObject> trailer;  ///< not read
    /// Damage divisors per upgrade level.
    std::vector<int> engineDamageRatio;
    std::vector<int> gearboxDamageRatio;
    std::vector<int> tiresDamageRatio;

    /// The manager on the scene object "VehiclesManager", or null while it is
    /// absent. The call that first finds it loads the current profile's
    /// records.
    static VehiclesManager* GetInstance();
    /// The vehicle file of a profile.
    static std::string FilePath(int profile);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Replaces the records with those of `profile`'s file, when the current
    /// profile has a vehicle record id and the file exists.
    void Load(int profile);
    /// Copies the current vehicle's state into its record and writes every
    /// record to `profile`'s file. True when the file was written.
    bool Save(int profile);
    /// `Save` for the current profile (the HUD's save-data event).
    void SaveData();
    /// The first record with that id, or null.
    VehicleData* GetTruckById(int truckId);
    /// The player's vehicle, built from its record when there is none yet;
    /// null (reported) when it cannot be made.
    Vehicle* GetCurrentTruck();
    void Add(const VehicleData& record) { vehiclesLoaded.push_back(record); }
    std::vector<VehicleData>& GetVehicles() { return vehiclesLoaded; }
    /// The largest record id, 0 for an empty list.
    int GetLastTruckId() const;
    /// Does nothing.
    void LoadProfileVehicles() {}

private:
    VehicleData* CurrentRecord();
    void CopyVehicleInto(VehicleData& record, const Vehicle& vehicle) const;
    Vehicle* CreateVehicle(const VehicleData& record);

    EventConnections connections_;
};

/// The vehicle file's format: a .NET List<VehiclesManager+VehicleData>.
template <>
struct OrvFileFormat<std::vector<VehiclesManager::VehicleData>> {
    using Records = std::vector<VehiclesManager::VehicleData>;
    static NrbfResult<std::vector<std::uint8_t>> Encode(const Records& records);
    static NrbfResult<Records> Decode(std::span<const std::uint8_t> bytes);
    static std::string EncodeXml(const Records& records);
    static NrbfResult<Records> DecodeXml(std::span<const std::uint8_t> bytes);
};
