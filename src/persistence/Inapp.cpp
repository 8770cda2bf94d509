/*
 * Keeps the shop items read from JSON assets in one shared map and answers whether the current
 * profile owns them. Load fills the map and hands out bare pointers into it. Ownership itself
 * lives in OrvPlayerPrefs, under keys that follow the wallet's slotNum, so the same item can be
 * owned in one profile and not in another. Buy passes the request to OrvPaymentSystem and marks
 * nothing as owned; that takes a separate call to setUnlocked.
 */
#include "persistence/Inapp.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/detail/AssetPaths.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "platform/serialization/JsonFields.h"

namespace {

/// The dearest item a shop may offer, coins.
constexpr int kMostCoinPrice = 100000000;

// The map owns the items; callers and the unlockOther lists hold plain pointers that stay valid
// until ClearLoaded.
std::map<std::string, std::unique_ptr<Inapp>, std::less<>>& LoadedItems() {
    static std::map<std::string, std::unique_ptr<Inapp>, std::less<>> items;
    return items;
}

std::string ProfileSuffix() {
    // The wallet is asked on each call, so the suffix follows a profile change: with slotNum 2 it
    // is "_2".
    return "_" + std::to_string(OrvPaymentSystem::getInstance().slotNum);
}

}  // namespace

Inapp* Inapp::Load(std::string_view path) {
    const std::string key = AssetPaths::Key(path);
    auto& items = LoadedItems();
    if (auto it = items.find(key); it != items.end()) return it->second.get();
    const nlohmann::json* asset = Resources::LoadJson(key);
    if (!asset) return nullptr;

    auto item = std::make_unique<Inapp>();
    item->name = AssetPaths::BaseName(key);
    std::vector<std::string> others;
    JsonFields fields(*asset, key + ".json", JsonFieldStyle::Listed);
    fields.String("name", item->name);
    fields.String("anroid_key", item->anroid_key);
    fields.Int("coinPrice", item->coinPrice, 0, kMostCoinPrice);
    fields.StringList("unlockOther", others);
    fields.Bool("isUnlocked", item->isUnlocked);
    fields.Bool("useSaveSlots", item->useSaveSlots);
    // A rejected asset is dropped before it is registered, so a later Load of the same path reads
    // it again.
    if (!fields.Ok()) {
        Debug::LogError(fields.Message());
        return nullptr;
    }
    // Registered before its companions load, so items that list each other
    // resolve to the same objects instead of loading forever.
    Inapp* loaded = item.get();
    items.emplace(key, std::move(item));
    for (const std::string& other : others) {
        // A companion that fails to load is left out of the list, and the item itself still loads.
        if (Inapp* companion = Load(other)) loaded->unlockOther.push_back(companion);
    }
    return loaded;
}

void Inapp::ClearLoaded() {
    LoadedItems().clear();
}

std::string Inapp::OwnershipKey() const {
    return useSaveSlots ? anroid_key + ProfileSuffix() : anroid_key;
}

bool Inapp::unlocked() {
    // The store is asked only when neither the empty key nor isUnlocked settles it. The key's
    // presence decides, not the number stored under it.
    _unlocked = anroid_key.empty() || isUnlocked || OrvPlayerPrefs::HasKey(OwnershipKey());
    return _unlocked;
}

void Inapp::setUnlocked(bool value) {
    if (!value) return;
    // Only the direct companions are marked, without following their own lists, so items that name
    // each other cause no recursion. A companion with an empty key counts as owned already and
    // needs no entry.
    for (const Inapp* other : unlockOther) {
        if (!other->anroid_key.empty())
            OrvPlayerPrefs::SetInt(other->anroid_key + ProfileSuffix(), 1);
    }
    if (!anroid_key.empty()) OrvPlayerPrefs::SetInt(OwnershipKey(), 1);
}

void Inapp::Buy(int quantity, int overrideCoins) {
    OrvPaymentSystem::getInstance().internalPurchese(this, quantity, overrideCoins);
}
