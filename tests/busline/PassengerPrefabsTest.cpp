/*
 * Follows the passenger pool sizes from content to use: loading them, building the manager with
 * its pools, and working out the seats a bus needs for them. Prefabs are registered first and
 * built on Instantiate, so bad content shows up there as a null result. The content directory,
 * cache and prefab registry are shared state, which the fixture puts back after each test.
 */
#include "busline/PassengerPrefabs.h"

#include "busline/BuslineTestSupport.h"
#include "busline/CashDeskPrefab.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/Resources.h"

namespace busline_test {
namespace {

class PassengerPrefabsTest : public BuslineTest {
protected:
    void TearDown() override {
        // The cache is cleared after the directory is restored, so that nothing read from the
        // fixtures is served to a later test.
        Resources::ClearPrefabs();
        Resources::SetContentDir(previousContent);
        Resources::ClearCache();
        Debug::SetConsoleEnabled(true);
        BuslineTest::TearDown();
    }
    void UseFixtures() {
        Resources::SetContentDir(std::string(CITYBUS_TEST_FIXTURES_DIR) + "/busline");
        // Without this, content cached from the previous directory could be returned in place of
        // the fixture's.
        Resources::ClearCache();
    }
    // Initialised when the fixture is constructed, before a test body can switch the directory.
    std::string previousContent = Resources::ContentDir();
};

TEST_F(PassengerPrefabsTest, TheManagerPrefabBuildsThePoolsFromContent) {
    std::string error;
    std::optional<PassengerPrefabs::Pools> pools =
        PassengerPrefabs::LoadPools(PassengerPrefabs::kPoolsPath, error);
    // Stops the test here on failure, because the pools are dereferenced below.
    ASSERT_TRUE(pools) << error;
    PassengerPrefabs::Register();
    GameObject* root = Resources::Instantiate(PassengerPrefabs::kManagerPrefab);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "BusNPCManager");
    BusNPCManager* manager = BusNPCManager::getInstance();
    ASSERT_EQ(manager, root->GetComponent<BusNPCManager>());
    // Sizes are compared with the loaded content and not with fixed numbers, so the content can be
    // retuned without touching this test.
    EXPECT_EQ(static_cast<int>(manager->normalPool.size()), pools->normal);
    EXPECT_EQ(static_cast<int>(manager->oldPool.size()), pools->elderly);
    EXPECT_EQ(static_cast<int>(manager->wheelPool.size()), pools->wheelchair);
    EXPECT_GE(pools->normal, BusNPCManager::kMaxPassengersPerStop)
        << "a stop without special passengers fills up with ordinary ones";
    for (const auto& npc : manager->wheelPool) {
        EXPECT_TRUE(npc->isOnWheel);
        EXPECT_FALSE(npc->gameObject()->activeSelf());
        EXPECT_EQ(npc->gameObject()->layer, Layers::NameToLayer("Passenger"));
        const auto* shape = npc->GetComponent<CapsuleCollider>();
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->IsTrigger());
        EXPECT_GT(shape->Height(), BusNPC::kProbeHeight) << "the probe must meet the figure";
    }
    EXPECT_TRUE(manager->oldPool.front()->isOld);
}

// Elderly passengers count only if the bus kneels: 14 + 3 = 17 seats, otherwise 14. Wheelchair
// places depend on the platform alone: 2 with it, 0 without.
TEST_F(PassengerPrefabsTest, BusesNeedASeatForEveryoneThePoolsCanPutAboard) {
    const PassengerPrefabs::Pools pools{.normal = 14, .elderly = 3, .wheelchair = 2};
    struct Case {
        bool kneels, platform;
        int seats, places;
    };
    for (const Case& c : {Case{true, true, 17, 2}, Case{false, true, 14, 2},
                          Case{true, false, 17, 0}, Case{false, false, 14, 0}}) {
        const auto needed = PassengerPrefabs::SeatsFor(pools, c.kneels, c.platform);
        EXPECT_EQ(needed.seats, c.seats);
        EXPECT_EQ(needed.wheelchairPlaces, c.places);
    }
}

TEST_F(PassengerPrefabsTest, BadContentIsRefusedAndBuildsNothing) {
    UseFixtures();
    Debug::SetConsoleEnabled(false);
    for (const char* path : {"negative_pools", "flat_pools", "missing_pools"}) {
        std::string error;
        EXPECT_FALSE(PassengerPrefabs::LoadPools(path, error)) << path;
        // The message has to name the path, so that a bad file can be found from the error.
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
    // Registering does not read as a failure here; both prefabs are refused only when they are
    // instantiated.
    PassengerPrefabs::Register();
    CashDeskPrefab::Register();
    EXPECT_EQ(Resources::Instantiate(PassengerPrefabs::kManagerPrefab), nullptr);
    EXPECT_EQ(Resources::Instantiate(CashDeskPrefab::kPrefabPath), nullptr);
}

}  // namespace
}  // namespace busline_test
