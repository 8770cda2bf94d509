/*
 * Checks the coin wallet: balances kept in the preferences under one key per profile, and
 * purchases paid from them. A purchase compares price times quantity with the balance, then either
 * deducts it, raises OnCoinChange and reports to analytics, or leaves it alone and raises
 * OnCoinFailed. The outcome also goes to the PurchaseReceiver components of the object passed in.
 * The fixture plays profile 3 and counts both events, so each test can tell a purchase, a refusal
 * and an invalid request apart.
 */
#include "persistence/OrvPaymentSystem.h"

#include "persistence/Inapp.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PersistenceTestSupport.h"
#include "persistence/PurchaseReceiver.h"
#include "platform/runtime/GameObject.h"

namespace {

/// Records the wallet's answers.
class AnswerLog : public Component, public PurchaseReceiver {
public:
    void purchaseSuccessful() override { answers.push_back("successful"); }
    void purchaseFailed() override { answers.push_back("failed"); }
    std::vector<std::string> answers;
};

/// Answers only successes; the wallet must still reach it.
class SuccessOnly : public Component, public PurchaseReceiver {
public:
    void purchaseSuccessful() override { ++successes; }
    int successes = 0;
};

class OrvPaymentSystemTest : public PersistenceTest {
protected:
    void SetUp() override {
        // Must run first: it resets the wallet and clears both events, which would undo the slot
        // number and listeners set below.
        PersistenceTest::SetUp();
        wallet().slotNum = 3;
        item.name = "City Solo 12";
        item.anroid_key = "bus_2";
        item.coinPrice = 600;
        receiver = GameObject::Create("GaragePanel");
        log = receiver->AddComponent<AnswerLog>();
        // The listeners capture this fixture; the base TearDown clears both events before the
        // fixture is destroyed.
        OrvPaymentSystem::OnCoinChange.AddListener([this] { ++coinChanges; });
        OrvPaymentSystem::OnCoinFailed.AddListener([this] { ++coinFailures; });
    }
    static OrvPaymentSystem& wallet() { return OrvPaymentSystem::getInstance(); }
    // Writes the key of slot 3 directly, so neither counter moves and the change stays unflushed.
    void SetBalance(int coins) { OrvPlayerPrefs::SetInt("coinsNum_3", coins); }

    Inapp item;
    GameObject* receiver = nullptr;
    AnswerLog* log = nullptr;
    int coinChanges = 0;
    int coinFailures = 0;
    /// What the wallet told analytics.
    static const std::vector<std::string>& events() { return HeadlessMachine::Last()->analytics; }
};

TEST_F(OrvPaymentSystemTest, BalancesArePerProfileAndMissingMeansZero) {
    EXPECT_EQ(wallet().getCoins(), 0);
    OrvPlayerPrefs::SetInt("coinsNum_1", 70);
    // Asking for profile 1 by number does not switch the wallet to it: the next call still reads
    // profile 3.
    EXPECT_EQ(wallet().getCoins(1), 70);
    EXPECT_EQ(wallet().getCoins(), 0);
    OrvPaymentSystem::ResetInstance();
    EXPECT_EQ(wallet().slotNum, 0);
    EXPECT_EQ(wallet().CoinKey(wallet().slotNum), "coinsNum_0");
}

TEST_F(OrvPaymentSystemTest, AddingCoinsFlushesAndAnnounces) {
    wallet().addCoins(10000);
    EXPECT_EQ(wallet().getCoins(), 10000);
    EXPECT_EQ(coinChanges, 1);
    // No pending change means addCoins flushed the store itself.
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u);
}

TEST_F(OrvPaymentSystemTest, FinesMayTakeTheBalanceBelowZero) {
    SetBalance(100);
    wallet().addCoins(-200);
    EXPECT_EQ(wallet().getCoins(), -100);
}

TEST_F(OrvPaymentSystemTest, TheBalanceSaturatesInsteadOfOverflowing) {
    // The sum would pass the largest int by 95, and signed overflow is undefined in C++, so the
    // balance has to stop at the limit.
    SetBalance(std::numeric_limits<int>::max() - 5);
    wallet().addCoins(100);
    EXPECT_EQ(wallet().getCoins(), std::numeric_limits<int>::max());
}

TEST_F(OrvPaymentSystemTest, TooFewCoinsRefuseThePurchase) {
    SetBalance(500);
    // Flushes the change made by SetBalance, so that a pending count of zero at the end speaks for
    // the purchase alone.
    ASSERT_TRUE(OrvPlayerPrefs::Save());
    wallet().buyItem(&item, receiver);
    EXPECT_EQ(wallet().getCoins(), 500);
    EXPECT_EQ(coinFailures, 1);
    EXPECT_EQ(coinChanges, 0);
    EXPECT_EQ(log->answers, (std::vector<std::string>{"failed"}));
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(SettingsStore::PendingChangeCount(), 0u) << "nothing stored";
}

TEST_F(OrvPaymentSystemTest, EnoughCoinsBuyAndAnswerEveryReceiverComponent) {
    // Exactly the price is enough: 600 - 600 leaves 0.
    SetBalance(600);
    auto* second = receiver->AddComponent<SuccessOnly>();
    wallet().buyItem(&item, receiver);
    EXPECT_EQ(wallet().getCoins(), 0);
    EXPECT_EQ(coinChanges, 1);
    EXPECT_EQ(log->answers, (std::vector<std::string>{"successful"}));
    EXPECT_EQ(second->successes, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"Payment/Buy/City Solo 12/600"}));
    EXPECT_EQ(wallet()._currentInapp, &item);
    EXPECT_GT(SettingsStore::PendingChangeCount(), 0u) << "the buying screen flushes";
}

TEST_F(OrvPaymentSystemTest, QuantitiesAndOverriddenPricesMultiply) {
    SetBalance(1000);
    wallet().buyItem(&item, 3, receiver);
    EXPECT_EQ(wallet().getCoins(), 1000) << "3 x 600 is too much";
    // The given price replaces the item's own 600: 3 x 200 is 600, leaving 400. Analytics gets the
    // price of one piece, not the total.
    wallet().internalPurchese(&item, 3, 200);
    EXPECT_EQ(wallet().getCoins(), 400);
    EXPECT_EQ(events().back(), "Payment/Buy/City Solo 12/200");
}

TEST_F(OrvPaymentSystemTest, ABuyWithoutReceiverDoesNotAnswerAnEarlierScreen) {
    SetBalance(100);
    wallet().buyItem(&item, receiver);
    ASSERT_EQ(log->answers.size(), 1u);
    SetBalance(1000);
    // Buy names no receiver. The purchase goes through, 1000 - 600, but the garage's log must keep
    // only its earlier refusal.
    item.Buy();
    EXPECT_EQ(wallet().getCoins(), 400);
    EXPECT_EQ(log->answers.size(), 1u) << "the garage must not mark its bus owned";
}

TEST_F(OrvPaymentSystemTest, InvalidRequestsChangeNothing) {
    SetBalance(1000);
    LogRecorder errors;
    wallet().buyItem(nullptr, receiver);
    // Unchecked, -2 x 600 would be a cost of -1200 and so add coins.
    wallet().buyItem(&item, -2, receiver);
    wallet().internalPurchese(&item, 1, -50);
    EXPECT_EQ(wallet().getCoins(), 1000);
    EXPECT_EQ(coinChanges, 0);
    EXPECT_EQ(coinFailures, 0);
    // Three requests but two answers, since the last one names no receiver. OnCoinFailed stays
    // silent because coins were not what was lacking.
    EXPECT_EQ(log->answers, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_TRUE(errors.Has(LogType::Error, "refused to buy -2"));
}

}  // namespace
