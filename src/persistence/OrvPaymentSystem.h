#pragma once
#include <string>

#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectPtr.h"

class GameObject;
class Inapp;

/// The coin wallet: one balance per profile in the settings store under
/// "coinsNum" + "_" + profile number (a missing key is 0), buy requests for
/// shop items, and the two events the HUD and the popups listen to.
///
/// A plain object created on first use and kept for the whole run. The game
/// controller sets `slotNum` when a profile is selected; until then it is 0.
/// `addCoins` flushes the settings store; a purchase does not (the screen that
/// marks the item owned flushes).
class OrvPaymentSystem {
public:
    /// The single wallet, created on first use.
    static OrvPaymentSystem& getInstance();
    /// Drops the wallet so the next `getInstance` makes a fresh one (tests).
    /// The events keep their subscribers.
    static void ResetInstance();

    /// Raised after the balance changed.
    static inline Event<> OnCoinChange;
    /// Raised when a purchase was refused for lack of coins.
    static inline Event<> OnCoinFailed;

    std::string internalCoinKey = "coinsNum";
    /// The current profile's number.
    int slotNum = 0;
    /// The item of the last buy request.
    Inapp* _currentInapp = nullptr;
    /// The object answered for the pending buy request; cleared once answered.
    ObjectPtr<GameObject> _currentReceiver;

    /// The current profile's balance.
    int getCoins() const;
    /// The balance of profile `slot`.
    int getCoins(int slot) const;
    /// Adds `value` (negative for fines; the balance may go below 0), flushes
    /// the store and raises OnCoinChange. The sum saturates at the int range.
    void addCoins(int value);

    /// Buys `quantity` of `item` and answers `receiver` (may be null) with
    /// purchaseSuccessful or purchaseFailed on each of its PurchaseReceiver
    /// components.
    void buyItem(Inapp* item, int quantity, GameObject* receiver);
    void buyItem(Inapp* item, GameObject* receiver) { buyItem(item, 1, receiver); }

    /// The purchase itself: the price is `overridedCoins` when not 0, else the
    /// item's coinPrice; `quantity` x price is taken when the balance allows,
    /// else OnCoinFailed is raised and nothing changes. A request with no item
    /// or a negative quantity or price is refused with a logged error.
    void internalPurchese(Inapp* item, int quantity, int overridedCoins);
    /// Raises OnCoinFailed.
    void SendCoinFailed() { OnCoinFailed.Invoke(); }

    /// The balance key of profile `slot`.
    std::string CoinKey(int slot) const;

private:
    enum class Answer { Successful, Failed };
    void AnswerReceiver(Answer answer);
    void StoreBalance(long long balance);
};
