/*
 * Keeps the coin balances in OrvPlayerPrefs and carries out purchases against the current
 * profile's balance. buyItem notes who is to be answered and calls internalPurchese, which checks
 * the request, takes the coins, raises the events and ends each path in AnswerReceiver. Inapp::Buy
 * enters at internalPurchese directly and so sets no receiver.
 */
#include "persistence/OrvPaymentSystem.h"

#include <limits>
#include <memory>

#include "persistence/Inapp.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/PurchaseReceiver.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/services/MachineServices.h"

namespace {

std::unique_ptr<OrvPaymentSystem>& Instance() {
    static std::unique_ptr<OrvPaymentSystem> instance;
    return instance;
}

// Clamps instead of wrapping: a balance of 2147483647 plus 10 stays at 2147483647.
int SaturateToInt(long long value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace

OrvPaymentSystem& OrvPaymentSystem::getInstance() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<OrvPaymentSystem>();
    return *instance;
}

void OrvPaymentSystem::ResetInstance() {
    Instance().reset();
}

std::string OrvPaymentSystem::CoinKey(int slot) const {
    return internalCoinKey + "_" + std::to_string(slot);
}

int OrvPaymentSystem::getCoins() const {
    return getCoins(slotNum);
}

int OrvPaymentSystem::getCoins(int slot) const {
    return OrvPlayerPrefs::GetInt(CoinKey(slot));
}

void OrvPaymentSystem::StoreBalance(long long balance) {
    OrvPlayerPrefs::SetInt(CoinKey(slotNum), SaturateToInt(balance));
}

void OrvPaymentSystem::addCoins(int value) {
    // Widened before adding, so the sum cannot overflow int before StoreBalance clamps it.
    StoreBalance(static_cast<long long>(getCoins()) + value);
    OrvPlayerPrefs::Save();
    OnCoinChange.Invoke();
}

void OrvPaymentSystem::buyItem(Inapp* item, int quantity, GameObject* receiver) {
    _currentInapp = item;
    _currentReceiver = receiver;
    internalPurchese(item, quantity, 0);
}

void OrvPaymentSystem::internalPurchese(Inapp* item, int quantity, int overridedCoins) {
    if (!item) {
        Debug::LogError("OrvPaymentSystem: a purchase was asked for without an item");
        return AnswerReceiver(Answer::Failed);
    }
    // An override of 0 means none was given, so it cannot make an item free.
    const int price = overridedCoins != 0 ? overridedCoins : item->coinPrice;
    if (quantity < 0 || price < 0) {
        Debug::LogError("OrvPaymentSystem: refused to buy " + std::to_string(quantity) + " of '" +
                        item->name + "' at " + std::to_string(price) + " coins");
        return AnswerReceiver(Answer::Failed);
    }
    const long long balance = getCoins();
    // Multiplied as long long: 100 items at 100000000 coins come to 10000000000, far beyond int.
    const long long total = static_cast<long long>(quantity) * price;
    // A balance below zero refuses even a total of 0, since -5 is less than 0.
    if (balance < total) {
        OnCoinFailed.Invoke();
        return AnswerReceiver(Answer::Failed);
    }
    // The coins are taken before listeners and the receiver are told, so both read the new
    // balance.
    StoreBalance(balance - total);
    // The event carries the price of one item, not the total.
    MachineServices::Tracking().LogEvent("Payment", "Buy", item->name, price);
    OnCoinChange.Invoke();
    AnswerReceiver(Answer::Successful);
}

void OrvPaymentSystem::AnswerReceiver(Answer answer) {
    GameObject* receiver = _currentReceiver.Get();
    // One answer per request: a later purchase without a receiver (Inapp::Buy)
    // must not reach the screen that asked before.
    _currentReceiver.Reset();
    // The receiver may be null or already gone; the purchase stands either way.
    if (!receiver) return;
    for (PurchaseReceiver* target : receiver->GetComponents<PurchaseReceiver>()) {
        if (answer == Answer::Successful) {
            target->purchaseSuccessful();
        } else {
            target->purchaseFailed();
        }
    }
}
