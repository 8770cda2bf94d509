/*
 * Checks the buses and shop items loaded from the content folder, who owns them, the upgrade
 * levels kept in the preferences, and what is returned for missing or malformed assets. Loaded
 * items are shared objects, and whether one is unlocked can depend on the slot number set on the
 * payment system singleton, so the same pointer may answer differently after slotNum changes. Two
 * tests switch to a fixtures folder, which requires a reset of the game state first and the old
 * folder put back afterwards.
 */
#include <set>

#include "persistence/Inapp.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/SingleTruck.h"
#include "persistence/Trucks.h"
#include "platform/runtime/GameObject.h"

namespace {

class CatalogueTest : public PersistenceTest {
protected:
    // The content folder and the registered prefabs are global and would otherwise carry over into
    // the next test.
    void TearDown() override {
        Resources::SetContentDir(contentDir);
        Resources::ClearPrefabs();
        PersistenceTest::TearDown();
    }
    void UseFixtures() {
        // The reset follows the change of folder so that assets loaded from the shipped content
        // are not handed out again.
        Resources::SetContentDir(std::string(CITYBUS_TEST_FIXTURES_DIR));
        ResetGameState();
    }
    // Set when the fixture is constructed, before a test body can change the folder.
    std::string contentDir = Resources::ContentDir();
};

TEST_F(CatalogueTest, TheGameShipsFiveBusesAndTheFirstIsOwned) {
    const auto& trucks = Trucks::getObjects();
    ASSERT_EQ(trucks.size(), 5u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < trucks.size(); ++i) {
        SingleTruck& truck = *trucks[i];
        EXPECT_EQ(truck.num, static_cast<int>(i) + 1);
        names.insert(truck.vehicletName);
        // rfind with position 0 looks for a match at the start alone, which makes this a prefix
        // test.
        EXPECT_EQ(truck.vehicletResourcesPatch.rfind("TrucksPrefabs/", 0), 0u);
        EXPECT_GT(truck.passengersNumber, 0);
        EXPECT_GE(truck.realPassengersNumber, truck.passengersNumber);
        ASSERT_NE(truck.inapp, nullptr) << truck.vehicletName;
        EXPECT_FALSE(truck.inapp->anroid_key.empty());
        EXPECT_EQ(truck.inapp->coinPrice, truck.price) << "the garage shows what it charges";
        EXPECT_EQ(truck.IsUnlocked(), i == 0) << truck.vehicletName;
        // Prices must rise strictly along the list, so two buses at the same price fail here.
        if (i > 0) {
            EXPECT_GT(truck.price, trucks[i - 1]->price);
        }
    }
    // A set drops duplicates, so five names in it mean that no two buses share one.
    EXPECT_EQ(names.size(), 5u);
    EXPECT_EQ(&Trucks::getObjects(), &trucks) << "loaded once";
    EXPECT_NE(Inapp::Load("catalogue/shop/rescue_pack"), nullptr);
}

TEST_F(CatalogueTest, OwnershipIsPerProfile) {
    Inapp* bus = SingleTruck::Load("catalogue/trucks/bus3")->inapp;
    OrvPaymentSystem& wallet = OrvPaymentSystem::getInstance();
    wallet.slotNum = 2;
    bus->setUnlocked(true);
    EXPECT_TRUE(bus->unlocked());
    // The stored key ends in the slot number: slot 2 gives "bus_3_2".
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("bus_3_2"));
    wallet.slotNum = 1;
    // The same object is asked again with slot 1, so the answer has to come from the current slot
    // and not from what was set before. The field is brought up to date as well.
    EXPECT_FALSE(bus->unlocked());
    EXPECT_FALSE(bus->_unlocked);
    bus->setUnlocked(false);
    EXPECT_FALSE(bus->unlocked()) << "marking as not owned does nothing";
}

TEST_F(CatalogueTest, ItemsWithoutKeyOrOwnedFromTheStartAreOwnedByEveryone) {
    // A default item has an empty key, which counts as owned. The starter has a key but is marked
    // as unlocked in the item itself.
    Inapp free;
    Inapp starter;
    starter.anroid_key = "starter";
    starter.isUnlocked = true;
    for (int profile : {0, 1, 7}) {
        OrvPaymentSystem::getInstance().slotNum = profile;
        EXPECT_TRUE(free.unlocked());
        EXPECT_TRUE(starter.unlocked());
    }
    free.setUnlocked(true);
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("_0"));
}

TEST_F(CatalogueTest, CompanionItemsAreMarkedTogetherAndSharedItemsIgnoreProfiles) {
    UseFixtures();
    OrvPaymentSystem::getInstance().slotNum = 4;
    Inapp* a = Inapp::Load("catalogue/shop/pair_a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->unlockOther.size(), 1u);
    Inapp* b = a->unlockOther[0];
    // The path gives the same object with or without ".json".
    EXPECT_EQ(b, Inapp::Load("catalogue/shop/pair_b.json"));
    EXPECT_EQ(b->unlockOther.at(0), a) << "items naming each other load once";
    // The two items name each other, so marking one must reach the other and still come to an end.
    a->setUnlocked(true);
    EXPECT_TRUE(b->unlocked());

    Inapp* shared = Inapp::Load("catalogue/shop/shared");
    shared->setUnlocked(true);
    // The key of a shared item has no slot number, so what was unlocked in slot 4 is also owned in
    // slot 5.
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("shared_item"));
    OrvPaymentSystem::getInstance().slotNum = 5;
    EXPECT_TRUE(shared->unlocked());
}

TEST_F(CatalogueTest, MalformedAssetsAreRejectedWithTheFileAndFieldNamed) {
    UseFixtures();
    LogRecorder log;
    EXPECT_EQ(SingleTruck::Load("catalogue/trucks/wrong_types"), nullptr);
    // These four messages come from the single load above: the reader goes on after a bad field
    // and reports the others too.
    EXPECT_TRUE(log.Has(LogType::Error, "wrong_types.json: field 'num' must be a whole number"));
    EXPECT_TRUE(log.Has(LogType::Error, "field 'health' must be a whole number"));
    EXPECT_TRUE(log.Has(LogType::Error, "field 'unlocked' must be true or false"));
    EXPECT_TRUE(log.Has(LogType::Error, "field 'truck' is not one of the known names"));
    EXPECT_EQ(SingleTruck::Load("catalogue/trucks/missing_number"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "field 'num' is missing"));
    // The bus refers to an item file that is not there, and that is enough to refuse the whole
    // bus.
    EXPECT_EQ(SingleTruck::Load("catalogue/trucks/missing_item"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "absent.json"));
    EXPECT_EQ(SingleTruck::Load("catalogue/trucks/truncated"), nullptr);
    EXPECT_EQ(Inapp::Load("catalogue/shop/negative"), nullptr);
    EXPECT_TRUE(log.Has(LogType::Error, "field 'coinPrice' must be from 0 to 100000000"));

    // Bad files in the folder are left out, without making the whole list fail.
    const auto& trucks = Trucks::getObjects();
    ASSERT_EQ(trucks.size(), 1u) << "only the good entry of the folder";
    EXPECT_EQ(trucks[0]->vehicletName, "Test Bus");
}

TEST_F(CatalogueTest, UpgradeLevelsAreStoredPerBusModel) {
    SingleTruck truck;
    truck.num = 4;
    truck.passengersNumber = 10;
    EXPECT_FALSE(OrvPlayerPrefs::HasKey("4_engine"));
    EXPECT_EQ(truck.engineLevel(), 0);
    EXPECT_TRUE(OrvPlayerPrefs::HasKey("4_engine")) << "a read creates the key";
    // The level is added to the bus's own number: 10 + 0 = 10 here, and 10 + 3 = 13 below. A level
    // of -2 counts as 0, giving 10 and not 8.
    EXPECT_EQ(truck.GetPassengersPerStop(), 10);
    truck.setPassengersLevel(3);
    EXPECT_EQ(OrvPlayerPrefs::GetInt("4_passenger"), 3);
    EXPECT_EQ(truck.GetPassengersPerStop(), 13);
    truck.setPassengersLevel(-2);
    EXPECT_EQ(truck.GetPassengersPerStop(), 10);
    truck.setProtectionLevel(2);
    truck.setHandlingLevel(1);
    // Levels are stored under num and not in the object, so another truck with num 4 reads the
    // same ones.
    SingleTruck sameModel;
    sameModel.num = 4;
    EXPECT_EQ(sameModel.protectionLevel(), 2);
    EXPECT_EQ(sameModel.handlingLevel(), 1);
}

TEST_F(CatalogueTest, ModelsAndPicturesThatAreMissingGiveNull) {
    SingleTruck* truck = SingleTruck::Load("catalogue/trucks/bus2");
    EXPECT_EQ(truck->LoadVehicle(), nullptr);
    ASSERT_NE(truck->GetSprite(), nullptr) << "the content has the bus's render";
    // GetSprite gives a pointer to the picture's path, null when there is no such picture.
    EXPECT_EQ(*truck->GetSprite(), "VehicleRenders/bus2.png");
    SingleTruck unrendered;
    unrendered.imageName = "bus99";
    EXPECT_EQ(unrendered.GetSprite(), nullptr);
    // Registering under the truck's own path makes LoadVehicle succeed on the same object, so the
    // earlier null was not remembered.
    Resources::RegisterPrefab(truck->vehicletResourcesPatch, [](std::string_view, Transform*) {
        return GameObject::Create("Bus2");
    });
    GameObject* model = truck->LoadVehicle();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Bus2");
}

}  // namespace
