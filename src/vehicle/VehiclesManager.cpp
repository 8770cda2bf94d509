/*
 * Keeps a profile's vehicles as a list of records, stores that list in a file of its own and turns
 * the current record into a bus in the scene. Records reach the file through a generic field
 * record, and the same member tables fill and read it for the binary and the XML form. GetInstance
 * loads the list when it finds the manager. GetCurrentTruck then creates the bus from the record
 * that the profile in play names, and Save copies the bus's state back into that record before it
 * writes the whole list.
 */
#include "vehicle/VehiclesManager.h"

#include <algorithm>

#include "hubs/HudEvents.h"
#include "hubs/NamedInstance.h"
#include "persistence/DebugHelper.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SaveRecordLayouts.h"
#include "persistence/detail/RecordFields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/serialization/NrbfRecordXml.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/PersistentDataFolder.h"
#include "vehicle/Vehicle.h"

namespace {

using Records = std::vector<VehiclesManager::VehicleData>;
using Record = NrbfRecordList::Record;

constexpr const char* kPrefabFolder = "TrucksPrefabs/";
constexpr const char* kSource = "VehiclesManager";

NamedInstance<VehiclesManager> instance{"VehiclesManager"};

// The stored members, in file order, and the record field behind each.
struct FloatMember {
    const char* name;
    // A pointer to member lets one loop serve the whole table: data.*member.field reads or writes
    // this field of whichever record is passed in.
    float VehiclesManager::VehicleData::*field;
};
struct IntMember {
    const char* name;
    int VehiclesManager::VehicleData::*field;
};
struct BoolMember {
    const char* name;
    bool VehiclesManager::VehicleData::*field;
};

using Data = VehiclesManager::VehicleData;
// The names are looked up in SaveRecordLayouts::VehicleData(), so they must stay as they are even
// when a C++ field is renamed. ToRecord and FromRecord both walk these tables, so one entry covers
// both directions.
constexpr FloatMember kFloats[] = {
    {"position_x", &Data::position_x}, {"position_y", &Data::position_y},
    {"position_z", &Data::position_z}, {"rotation_x", &Data::rotation_x},
    {"rotation_y", &Data::rotation_y}, {"rotation_z", &Data::rotation_z},
    {"rotation_w", &Data::rotation_w}, {"currentFuel", &Data::currentFuel},
    {"colorR", &Data::colorR},         {"colorG", &Data::colorG},
    {"colorB", &Data::colorB},         {"colorA", &Data::colorA},
};
constexpr IntMember kInts[] = {
    {"truckId", &Data::truckId},
    {"gearboxLevel", &Data::gearboxLevel},
    {"gearboxDamage", &Data::gearboxDamage},
    {"tiresLevel", &Data::tiresLevel},
    {"tiresDamage", &Data::tiresDamage},
    {"engineLevel", &Data::engineLevel},
    {"engineDamage", &Data::engineDamage},
    {"collisions", &Data::collisions},
    {"lights", &Data::lights},
};
constexpr BoolMember kBools[] = {
    {"isAvailable", &Data::isAvailable},
    {"isConntected", &Data::isConntected},
    {"isStarted", &Data::isStarted},
};

Record ToRecord(const Data& data) {
    RecordFields fields(SaveRecordLayouts::VehicleData());
    fields.SetString("prefabName", data.prefabName);
    for (const auto& member : kFloats)
        fields.SetSingle(member.name, data.*member.field);
    for (const auto& member : kInts)
        fields.SetInt(member.name, data.*member.field);
    for (const auto& member : kBools)
        fields.SetBool(member.name, data.*member.field);
    return std::move(fields.Fields());
}

// Mirrors ToRecord. The prefab name, the one string, is handled outside the tables, so a further
// string member would need a line in both functions.
Data FromRecord(Record record) {
    const RecordFields fields(SaveRecordLayouts::VehicleData(), std::move(record));
    Data data;
    data.prefabName = fields.String("prefabName");
    for (const auto& member : kFloats)
        data.*member.field = fields.Single(member.name);
    for (const auto& member : kInts)
        data.*member.field = fields.Int(member.name);
    for (const auto& member : kBools)
        data.*member.field = fields.Bool(member.name);
    return data;
}

std::vector<Record> ToRecords(const Records& records) {
    std::vector<Record> out;
    for (const Data& data : records)
        out.push_back(ToRecord(data));
    return out;
}

// Takes the list by value so that the contents of its records can be moved out instead of copied.
Records FromRecords(std::vector<Record> records) {
    Records out;
    for (Record& record : records)
        out.push_back(FromRecord(std::move(record)));
    return out;
}

// Whole-number division drops the remainder: damage 250 at a level whose ratio is 100 gives 2, and
// damage 99 gives 0. A level outside the list or a ratio of zero also gives 0, which keeps the
// index in range and avoids a division by zero.
int DamageShare(int damage, int level, const std::vector<int>& ratios) {
    if (level < 0 || static_cast<std::size_t>(level) >= ratios.size()) return 0;
    const int ratio = ratios[static_cast<std::size_t>(level)];
    return ratio == 0 ? 0 : damage / ratio;
}

}  // namespace

// --- file format ---------------------------------------------------------------

NrbfResult<std::vector<std::uint8_t>> OrvFileFormat<Records>::Encode(const Records& records) {
    return NrbfRecordList::Write(SaveRecordLayouts::VehicleData(), ToRecords(records));
}

// A failed read passes its error on instead of handing back part of a list.
NrbfResult<Records> OrvFileFormat<Records>::Decode(std::span<const std::uint8_t> bytes) {
    auto contents = NrbfRecordList::Read(SaveRecordLayouts::VehicleData(), bytes);
    if (!contents) return NrbfResult<Records>::Failure(contents.Error());
    return FromRecords(std::move(contents.Value().records));
}

std::string OrvFileFormat<Records>::EncodeXml(const Records& records) {
    return NrbfRecordXml::Write(SaveRecordLayouts::VehicleData(), ToRecords(records));
}

NrbfResult<Records> OrvFileFormat<Records>::DecodeXml(std::span<const std::uint8_t> bytes) {
    auto records = NrbfRecordXml::Read(SaveRecordLayouts::VehicleData(), bytes);
    if (!records) return NrbfResult<Records>::Failure(records.Error());
    return FromRecords(std::move(records.Value()));
}

// --- VehicleData -----------------------------------------------------------------

void VehiclesManager::VehicleData::SetPosition(float x, float y, float z) {
    position_x = x;
    position_y = y;
    position_z = z;
}

glm::quat VehiclesManager::VehicleData::GetRotation() const {
    // The glm constructor takes w first, while SetRotation takes it last.
    const glm::quat rotation(rotation_w, rotation_x, rotation_y, rotation_z);
    // Four zero components describe no rotation, so the identity stands in for them. Other values
    // are returned as stored, without normalising.
    if (glm::dot(rotation, rotation) == 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return rotation;
}

void VehiclesManager::VehicleData::SetRotation(float x, float y, float z, float w) {
    rotation_x = x;
    rotation_y = y;
    rotation_z = z;
    rotation_w = w;
}

void VehiclesManager::VehicleData::SetColor(float r, float g, float b, float a) {
    colorR = r;
    colorG = g;
    colorB = b;
    colorA = a;
}

int VehiclesManager::VehicleData::GetEngineDamage(const VehiclesManager& manager) const {
    return DamageShare(engineDamage, engineLevel, manager.engineDamageRatio);
}

int VehiclesManager::VehicleData::GetGearboxDamage(const VehiclesManager& manager) const {
    return DamageShare(gearboxDamage, gearboxLevel, manager.gearboxDamageRatio);
}

int VehiclesManager::VehicleData::GetTiresDamage(const VehiclesManager& manager) const {
    return DamageShare(tiresDamage, tiresLevel, manager.tiresDamageRatio);
}

// Takes the ratios from the manager in play; without a manager the share is 0.
int VehiclesManager::VehicleData::GetEngineDamage() const {
    const VehiclesManager* manager = VehiclesManager::GetInstance();
    return manager ? GetEngineDamage(*manager) : 0;
}

int VehiclesManager::VehicleData::GetGearboxDamage() const {
    const VehiclesManager* manager = VehiclesManager::GetInstance();
    return manager ? GetGearboxDamage(*manager) : 0;
}

int VehiclesManager::VehicleData::GetTiresDamage() const {
    const VehiclesManager* manager = VehiclesManager::GetInstance();
    return manager ? GetTiresDamage(*manager) : 0;
}

// Compares the stored forms, so a member added to the tables joins the comparison without a change
// here.
bool VehiclesManager::VehicleData::operator==(const VehicleData& other) const {
    return ToRecord(*this) == ToRecord(other);
}

// --- VehiclesManager ---------------------------------------------------------------

VehiclesManager* VehiclesManager::GetInstance() {
    bool foundNow = false;
    VehiclesManager* manager = instance.Get(&foundNow);
    // Loading depends on foundNow because another read would replace the list, dropping unsaved
    // changes and invalidating pointers that GetTruckById has handed out.
    if (foundNow) manager->Load(ProfileInPlay::Number());
    return manager;
}

std::string VehiclesManager::FilePath(int profile) {
    return PersistentDataFolder::Path() + "/vehicles_" + std::to_string(profile) + ".orv";
}

void VehiclesManager::Awake() {
    // Scene changes leave this object alive, and with it the records that are not yet saved.
    SceneManager::DontDestroyOnLoad(gameObject());
}

void VehiclesManager::OnEnable() {
    connections_.Connect(HudEvents::OnSaveDataAction, this, &VehiclesManager::SaveData);
}

void VehiclesManager::OnDisable() {
    connections_.DisconnectAll();
}

// The argument picks the file, while the check for a current truck asks the profile in play. Each
// early return leaves vehiclesLoaded as it was.
void VehiclesManager::Load(int profile) {
    const GameProfiles::GameProfile* current = ProfileInPlay::Profile();
    if (!current || current->currentTruck == 0) return;
    const std::string path = FilePath(profile);
    // A profile without a file is a normal case and goes unreported, unlike a file that can't be
    // read or decoded.
    if (!AtomicFile::Exists(path)) return;
    const std::string where = "VehiclesManager.Load(int profile)";
    AtomicFile::Contents contents = AtomicFile::Read(path);
    if (!contents.result)
        return DebugHelper::HandleException(contents.result.message, kSource, where);
    NrbfResult<Records> records = OrvFileFormat<Records>::Decode(contents.bytes);
    if (!records) {
        return DebugHelper::HandleException(
            path + " is not a readable vehicle list: " + records.Error(), kSource, where);
    }
    // The list is replaced only after the whole file has decoded.
    vehiclesLoaded = std::move(records.Value());
}

VehiclesManager::VehicleData* VehiclesManager::CurrentRecord() {
    const GameProfiles::GameProfile* current = ProfileInPlay::Profile();
    return current ? GetTruckById(current->currentTruck) : nullptr;
}

// Overwrites just the pose, the engine state and the fuel; levels, damage, colour and the other
// members keep the values already in the record.
void VehiclesManager::CopyVehicleInto(VehicleData& record, const Vehicle& vehicle) const {
    const Transform& pose = vehicle.transform();
    const glm::vec3 position = pose.Position();
    const glm::quat rotation = pose.Rotation();
    record.SetPosition(position.x, position.y, position.z);
    record.SetRotation(rotation.x, rotation.y, rotation.z, rotation.w);
    record.isStarted = vehicle.engineStarted;
    record.currentFuel = vehicle.GetFuel();
}

// Returns true only when the file was written. A missing current record is reported but doesn't
// stop the save, so the other vehicles still reach the file.
bool VehiclesManager::Save(int profile) {
    if (VehicleData* record = CurrentRecord()) {
        // This copy has to come before the encoding, or the file would hold the bus's earlier
        // state. With no bus in the scene, the record keeps its last values.
        if (const Vehicle* vehicle = currentTruck.Get()) CopyVehicleInto(*record, *vehicle);
    } else {
        DebugHelper::HandleException("Null VehicleData", "Null pointer",
                                     "VehiclesManager.Save(int profile)");
    }
    const std::string where = "VehiclesManager.Save(int profile)";
    NrbfResult<std::vector<std::uint8_t>> bytes = OrvFileFormat<Records>::Encode(vehiclesLoaded);
    if (!bytes) {
        DebugHelper::HandleException("IOEx " + bytes.Error(), kSource, where);
        return false;
    }
    const AtomicFile::Result written = AtomicFile::Write(FilePath(profile), bytes.Value());
    if (!written) DebugHelper::HandleException("IOEx " + written.message, kSource, where);
    return written.Ok();
}

void VehiclesManager::SaveData() {
    Save(ProfileInPlay::Number());
}

// The pointer leads into vehiclesLoaded, so it must not be kept across a load or a change in the
// list's size. If two records share an id, the first one is returned.
VehiclesManager::VehicleData* VehiclesManager::GetTruckById(int truckId) {
    auto it = std::find_if(vehiclesLoaded.begin(), vehiclesLoaded.end(),
                           [&](const VehicleData& record) { return record.truckId == truckId; });
    return it == vehiclesLoaded.end() ? nullptr : &*it;
}

// Ids 3, 7 and 5 give 7, and an empty list gives 0, the value that Load treats as no current
// truck.
int VehiclesManager::GetLastTruckId() const {
    int last = 0;
    for (const VehicleData& record : vehiclesLoaded)
        last = std::max(last, record.truckId);
    return last;
}

// Returns null when the prefab can't be instantiated or holds no Vehicle. The new bus isn't stored
// here; GetCurrentTruck keeps it in currentTruck.
Vehicle* VehiclesManager::CreateVehicle(const VehicleData& record) {
    GameObject* model = Resources::Instantiate(kPrefabFolder + record.prefabName);
    if (!model) return nullptr;
    model->transform().SetPositionAndRotation(record.GetPosition(), record.GetRotation());
    Vehicle* vehicle = model->GetComponentInChildren<Vehicle>(true);
    if (!vehicle) {
        // The model is already in the scene at this point, so it is removed rather than left
        // behind without an owner.
        GameObject::Destroy(model);
        return nullptr;
    }
    // A stored fuel equal to kFullTank is a request to fill the tank, not an amount to set.
    if (record.currentFuel == VehicleData::kFullTank) {
        vehicle->FillUp();
    } else {
        vehicle->SetFuel(record.currentFuel);
    }
    if (record.isStarted) vehicle->Activate();
    return vehicle;
}

// An existing bus is returned without comparing it with the profile's current truck, so a new
// choice takes effect only once currentTruck is empty.
Vehicle* VehiclesManager::GetCurrentTruck() {
    if (Vehicle* vehicle = currentTruck.Get()) return vehicle;
    if (const VehicleData* record = CurrentRecord()) currentTruck = CreateVehicle(*record);
    // Reached with no bus when there is no record or the creation failed. currentTruck stays
    // empty, so the next call tries again and reports again if it fails; callers must handle null.
    if (!currentTruck) {
        DebugHelper::HandleException("CurrentTruck is null", "Null pointer",
                                     "VehiclesManager.GetCurrentTruck()");
    }
    return currentTruck.Get();
}
