#pragma once

/// The answer to a coin purchase. The wallet calls it on every component of
/// the receiver object that implements it (the garage panel, the city
/// screens, the rescue button); a component overrides what it needs.
class PurchaseReceiver {
public:
    virtual ~PurchaseReceiver() = default;
    /// The coins were taken; the receiver marks the item owned and flushes.
    virtual void purchaseSuccessful() {}
    /// The balance did not suffice (or the request was invalid); nothing
    /// was taken.
    virtual void purchaseFailed() {}
};
