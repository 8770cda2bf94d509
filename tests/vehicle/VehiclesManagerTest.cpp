/*
 * Checks how vehicle records are kept in a list, written to one file per profile, read back and
 * turned into a bus in the scene. Many tests save, then clear or replace the list, then load: what
 * the list holds afterwards shows whether the file was read, which a list left untouched could not
 * prove. The played profile decides which file and which record are used. Failures are read from a
 * log recorder.
 */
#include "vehicle/VehiclesManager.h"

#include <filesystem>
#include <fstream>

#include "hubs/HudEvents.h"
#include "persistence/GameSlots.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/runtime/GameObject.h"
#include "platform/storage/PersistentDataFolder.h"
#include "platform/vehicle/FuelTank.h"
#include "vehicle/Vehicle.h"

namespace {

using VehicleData = VehiclesManager::VehicleData;

// Plays profile 3 with truck 1 as its current one. Play() is given the address of the profile,
// which is a member so that it lasts for the whole test and can still be changed from the test
// body.
class VehiclesManagerTest : public PersistenceTest {
protected:
    static constexpr float kTankCapacity = 500.0f;

    void SetUp() override {
        PersistenceTest::SetUp();
        profile.profileNumber = 3;
        profile.currentTruck = 1;
        played = Play(&profile);
        Resources::RegisterPrefab("TrucksPrefabs/CitySolo12", [](std::string_view, Transform*) {
            GameObject* bus = GameObject::Create("CitySolo12");
            Vehicle* vehicle = bus->AddComponent<Vehicle>();
            FuelTank* tank = bus->AddComponent<FuelTank>();
            tank->tankCapacity = kTankCapacity;
            // The prefab starts with an empty tank and the brake on, so a filled tank or a
            // released brake can only come from the record.
            tank->currentFuel = 0.0f;
            vehicle->tank = ObjectPtr<FuelTank>(tank);
            vehicle->goBreak = true;
            return bus;
        });
        manager = GameObject::Create("VehiclesManager")->AddComponent<VehiclesManager>();
    }
    void TearDown() override {
        // Registered prefabs are kept outside the fixture and would otherwise carry over into the
        // next test.
        Resources::ClearPrefabs();
        PersistenceTest::TearDown();
    }
    static VehicleData Record(int id, float fuel = VehicleData::kFullTank) {
        VehicleData record;
        record.truckId = id;
        record.prefabName = "CitySolo12";
        record.SetPosition(10, 0, -4);
        // The two equal parts keep the quaternion at unit length: 2 x 0.70710677 squared is about
        // 1.
        record.SetRotation(0, 0.70710677f, 0, 0.70710677f);
        record.currentFuel = fuel;
        return record;
    }

    GameProfiles::GameProfile profile;
    ProfileStandIn* played = nullptr;
    VehiclesManager* manager = nullptr;
};

TEST_F(VehiclesManagerTest, RecordsRoundTripThroughTheProfilesFile) {
    manager->Add(Record(1));
    manager->Add(Record(2, 40.0f));
    // Damage and colour are set on the second record so that the comparison covers more than the
    // fields Record() fills.
    manager->vehiclesLoaded[1].engineDamage = 9;
    manager->vehiclesLoaded[1].SetColor(0.1f, 0.2f, 0.3f, 1.0f);
    ASSERT_TRUE(manager->Save(3));
    EXPECT_TRUE(std::filesystem::exists(PersistentDataFolder::Path() + "/vehicles_3.orv"));

    const std::vector<VehicleData> saved = manager->vehiclesLoaded;
    manager->vehiclesLoaded.clear();
    manager->Load(3);
    EXPECT_EQ(manager->vehiclesLoaded, saved);
    EXPECT_EQ(manager->GetLastTruckId(), 2);
}

TEST_F(VehiclesManagerTest, SavingCopiesTheCurrentVehicleIntoItsRecord) {
    manager->Add(Record(1));
    GameObject* bus = GameObject::Create("Bus");
    // The bus differs from its record in position, rotation and fuel, so each value checked below
    // must have been copied by SaveData. GetTruckById(1) matches the profile's current truck.
    bus->transform().SetPosition({5, 1, 2});
    Vehicle* vehicle = bus->AddComponent<Vehicle>();
    FuelTank* tank = bus->AddComponent<FuelTank>();
    tank->currentFuel = 321.5f;
    vehicle->tank = ObjectPtr<FuelTank>(tank);
    manager->currentTruck = vehicle;
    manager->SaveData();
    const VehicleData& record = *manager->GetTruckById(1);
    EXPECT_EQ(record.GetPosition(), glm::vec3(5, 1, 2));
    EXPECT_FLOAT_EQ(record.rotation_w, 1.0f);
    EXPECT_TRUE(record.isStarted);
    EXPECT_EQ(record.currentFuel, 321.5f);
}

TEST_F(VehiclesManagerTest, AProfileWithoutVehicleRecordNeverLoads) {
    manager->Add(Record(1));
    ASSERT_TRUE(manager->Save(3));
    // Record 9 is not in the file, which holds record 1. Finding 9 still in the list proves that a
    // profile whose current truck is 0 leaves the list alone.
    manager->vehiclesLoaded = {Record(9)};
    profile.currentTruck = 0;
    manager->Load(3);
    ASSERT_EQ(manager->vehiclesLoaded.size(), 1u);
    EXPECT_EQ(manager->vehiclesLoaded[0].truckId, 9);
}

TEST_F(VehiclesManagerTest, SavingAnEmptyListWritesItAndReportsTheMissingRecordOnce) {
    LogRecorder log;
    ASSERT_TRUE(manager->Save(3));
    int reports = 0;
    // Each comparison adds 0 or 1, so the sum is the number of matching log entries.
    for (const auto& entry : log.Entries())
        reports += entry.message == "Null VehicleData";
    EXPECT_EQ(reports, 1);
    // The file lacks this record, so an empty list afterwards means that the saved empty list was
    // read and replaced it.
    manager->vehiclesLoaded = {Record(4)};
    manager->Load(3);
    EXPECT_TRUE(manager->vehiclesLoaded.empty()) << "the file holds an empty list";
}

TEST_F(VehiclesManagerTest, ACorruptOrForeignFileKeepsTheListAndIsReported) {
    const std::string path = VehiclesManager::FilePath(3);
    // This content is properly encoded but holds game slots instead of vehicles, so decoding alone
    // is not enough: the type has to be checked too.
    const std::vector<std::uint8_t> slotList =
        OrvFileFormat<std::vector<GameSlots::GameSlot>>::Encode({GameSlots::GameSlot()}).Value();
    // The 64 zero bytes need the counted constructor, since a string literal would end at its
    // first zero.
    const std::string contents[] = {"", "garbage bytes", std::string(64, '\0'),
                                    std::string(slotList.begin(), slotList.end())};
    for (const std::string& content : contents) {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before Load reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        manager->vehiclesLoaded = {Record(1)};
        LogRecorder log;
        manager->Load(3);
        EXPECT_EQ(manager->vehiclesLoaded.size(), 1u);
        EXPECT_TRUE(log.Has(LogType::Error, "vehicles_3.orv")) << content.size();
    }
}

TEST_F(VehiclesManagerTest, TheCurrentVehicleIsBuiltFromItsRecord) {
    struct Case {
        float fuel;
        bool started;
        float tankHolds;
    };
    const Case cases[] = {
        {VehicleData::kFullTank, false, kTankCapacity},
        {40.0f, true, 40.0f},
    };
    for (const Case& c : cases) {
        // GetCurrentTruck returns a bus it already has, so without the reset the second case would
        // get the bus of the first.
        manager->currentTruck.Reset();
        manager->vehiclesLoaded = {Record(1, c.fuel)};
        manager->vehiclesLoaded[0].isStarted = c.started;
        Vehicle* vehicle = manager->GetCurrentTruck();
        ASSERT_NE(vehicle, nullptr);
        EXPECT_EQ(vehicle->transform().Position(), glm::vec3(10, 0, -4));
        EXPECT_FLOAT_EQ(vehicle->GetFuel(), c.tankHolds) << c.fuel;
        EXPECT_EQ(vehicle->goBreak, !c.started) << "a started bus is let go";
        EXPECT_EQ(manager->GetCurrentTruck(), vehicle) << "made once";
    }
}

TEST_F(VehiclesManagerTest, AVehicleThatCannotBeMadeIsReported) {
    VehicleData record = Record(1);
    // No prefab is registered under this name, so building fails; the caller gets null and an
    // error is logged.
    record.prefabName = "NoSuchBus";
    manager->vehiclesLoaded = {record};
    LogRecorder log;
    EXPECT_EQ(manager->GetCurrentTruck(), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "CurrentTruck is null"));
}

TEST_F(VehiclesManagerTest, TheSaveDataEventWritesWhileEnabled) {
    const std::string path = VehiclesManager::FilePath(3);
    HudEvents::OnSaveDataAction.Invoke();
    EXPECT_TRUE(std::filesystem::exists(path));
    // The file must be gone before the second event, or the one from the first would hide whether
    // anything was written.
    std::filesystem::remove(path);
    manager->SetEnabled(false);
    HudEvents::OnSaveDataAction.Invoke();
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(VehiclesManagerTest, TheFirstLookupLoadsTheCurrentProfilesRecords) {
    manager->Add(Record(1));
    manager->Add(Record(2));
    ASSERT_TRUE(manager->Save(3));
    manager->vehiclesLoaded.clear();
    ASSERT_EQ(VehiclesManager::GetInstance(), manager);
    EXPECT_EQ(manager->vehiclesLoaded.size(), 2u);
    manager->vehiclesLoaded.clear();
    // The list was emptied by hand, so a reload would show as two records again.
    VehiclesManager::GetInstance();
    EXPECT_TRUE(manager->vehiclesLoaded.empty()) << "later lookups do not reload";
}

TEST_F(VehiclesManagerTest, DamageIsSharedOutByTheRatioOfEachLevel) {
    // Damage is divided by the ratio at the part's level and rounded down: 25 / 10 gives 2 and 9 /
    // 4 gives 2. A level without an entry gives 0, and so does a ratio of 0, which must not be
    // divided by.
    manager->engineDamageRatio = {10, 0};
    manager->tiresDamageRatio = {4};
    VehicleData record;
    record.engineDamage = 25;
    record.tiresDamage = 9;
    EXPECT_EQ(record.GetEngineDamage(*manager), 2);
    EXPECT_EQ(record.GetTiresDamage(*manager), 2);
    EXPECT_EQ(record.GetGearboxDamage(*manager), 0) << "no ratio for its level";
    record.engineLevel = 1;
    EXPECT_EQ(record.GetEngineDamage(*manager), 0) << "a ratio of 0";
}

TEST_F(VehiclesManagerTest, AVehicleFileWrittenByTheFormatterIsRead) {
    profile.profileNumber = 1;
    played->number = 1;
    std::filesystem::copy_file(std::string(CITYBUS_TEST_FIXTURES_DIR) + "/nrbf/vehicles_1.orv",
                               VehiclesManager::FilePath(1));
    manager->Load(1);
    ASSERT_EQ(manager->vehiclesLoaded.size(), 3u);
    const VehicleData& first = manager->vehiclesLoaded[0];
    EXPECT_EQ(first.truckId, 1);
    EXPECT_EQ(first.prefabName, "Bus_Solaris");
    EXPECT_EQ(first.GetPosition(), glm::vec3(1.5f, 0.0f, -3.75f));
    EXPECT_EQ(first.engineDamage, 13);
    EXPECT_EQ(first.collisions, 3);
    EXPECT_TRUE(first.isStarted);
    // The full-tank marker stays as it is on loading; it becomes an amount when the bus is built.
    EXPECT_EQ(first.currentFuel, VehicleData::kFullTank);
    EXPECT_EQ(first.GetColor(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(manager->vehiclesLoaded[1].currentFuel, 85.0f);
}

}  // namespace
