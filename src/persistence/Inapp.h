#pragma once
#include <string>
#include <string_view>
#include <vector>

/// A shop item bought with coins (a bus, a city, a rescue pack): a data asset
/// loaded from content/catalogue/shop/. Ownership is kept in the settings
/// store under `anroid_key` + "_" + the wallet's profile number (or under
/// `anroid_key` alone for items with `useSaveSlots` off).
///
/// Asset fields (JSON): "name", "anroid_key", "coinPrice", "unlockOther" (a
/// list of item paths), "isUnlocked", "useSaveSlots".
class Inapp {
public:
    /// The item's name (the asset's name); the label of its purchase event.
    std::string name;
    /// The ownership key; an empty key means always owned.
    std::string anroid_key;
    /// Price in coins.
    int coinPrice = 0;
    /// Items marked owned together with this one.
    std::vector<Inapp*> unlockOther;
    /// Owned from the start, by every profile.
    bool isUnlocked = false;
    /// Cache of the last ownership query.
    bool _unlocked = false;
    /// Ownership is kept per profile.
    bool useSaveSlots = true;

    /// The item asset at `path` under content/ (".json" optional), loaded once
    /// and shared by every caller; null with a logged error when the file is
    /// missing or malformed. Items listed in "unlockOther" load with it.
    static Inapp* Load(std::string_view path);
    /// Forgets every loaded item (tests, content reloads). Pointers handed out
    /// earlier dangle afterwards.
    static void ClearLoaded();

    /// Whether the wallet's current profile owns the item (cached in
    /// `_unlocked`). A missing key counts as not owned unless `isUnlocked`.
    bool unlocked();
    /// Marking as owned (`true`) writes 1 under this item's key and under
    /// the per-profile key of every `unlockOther` item; nothing is flushed.
    /// `false` does nothing.
    void setUnlocked(bool value);

    /// Buys `quantity` of the item with coins through the wallet, at
    /// `overrideCoins` each when that is not 0 (see OrvPaymentSystem).
    void Buy(int quantity = 1, int overrideCoins = 0);

    /// This item's ownership key for the wallet's current profile.
    std::string OwnershipKey() const;
};
