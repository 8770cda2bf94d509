/*
 * Moves saves between the local slots and the server. Upload gathers the slot record, wallet,
 * profile and vehicle file into one JSON value with BuildSave; Download hands the received one to
 * ApplySave, which has Check validate it before writing. Refresh fills slots and revisions
 * together, and Upload sends such a revision so that a cloud slot changed since can be noticed, so
 * call Refresh first. Results come back through the Done callback, with AnswerOf turning the
 * client's result into an outcome.
 */
#include "menus/CloudSaves.h"

#include <algorithm>
#include <climits>

#include "persistence/GameProfiles.h"
#include "persistence/OnlineClient.h"
#include "persistence/OrvPaymentSystem.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/detail/Base64.h"
#include "platform/net/ServicesProtocol.h"
#include "vehicle/VehiclesManager.h"

using nlohmann::json;

namespace {

constexpr std::size_t kMaxStampBytes = 32;

std::string SlotPath(int index) {
    return std::string(ServicesProtocol::kSlotsPath) + "/" + std::to_string(index);
}

// Status 409 is HTTP's Conflict, the refusal of an upload whose baseRevision is out of date; any
// other refusal becomes Failed.
CloudSaves::Answer AnswerOf(const OnlineClient::Result& result) {
    if (result.ok) return {CloudSaves::Outcome::Done, {}};
    if (result.offline) return {CloudSaves::Outcome::Offline, result.error};
    if (result.status == 409) return {CloudSaves::Outcome::Conflict, result.error};
    return {CloudSaves::Outcome::Failed, result.error};
}

/// The members of a cloud save, checked.
struct CheckedSave {
    GameSlots::GameSlot slot;
    int experience = 0;
    std::string profileName;
    std::string avatar;
    // Raw bytes of the vehicle file; unset when the save carries none, and then ApplySave leaves
    // the local file as it is.
    std::optional<std::vector<std::uint8_t>> vehicles;
};

// Nothing when the member is missing, is not a string or is longer than maxBytes, counted in bytes
// and not characters; an empty string passes.
std::optional<std::string> Text(const json& save, const char* name, std::size_t maxBytes) {
    const auto it = save.find(name);
    if (it == save.end() || !it->is_string() || it->get_ref<const std::string&>().size() > maxBytes)
        return std::nullopt;
    return it->get<std::string>();
}

// Reads into 64 bits before the range check, so 2147483648 is refused instead of wrapping to a
// negative int. A number written as 3.0 is refused too, being a float.
std::optional<int> Count(const json& save, const char* name) {
    const auto it = save.find(name);
    if (it == save.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<std::int64_t>();
    if (value < 0 || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<CheckedSave> Check(const json& save, std::string& error) {
    // Set in advance so that the early returns below report it; cleared only on success.
    error = "The cloud save is damaged.";
    if (!save.is_object() || save.value("format", 0) != CloudSaves::kFormat) return std::nullopt;
    CheckedSave checked;
    const auto saveTime = Text(save, "saveTime", kMaxStampBytes);
    const auto createTime = Text(save, "createTime", kMaxStampBytes);
    const auto coins = Count(save, "coins");
    const auto experience = Count(save, "experience");
    const auto name = Text(save, "profileName", ServicesProtocol::kMaxNameBytes * 4);
    const auto avatar = Text(save, "avatar", 256);
    if (!saveTime || !createTime || !coins || !experience || !name || !avatar) return std::nullopt;
    checked.slot.saveTime = *saveTime;
    checked.slot.createTime = *createTime;
    checked.slot.coins = *coins;
    checked.experience = *experience;
    checked.profileName = *name;
    checked.avatar = *avatar;
    // Vehicles may be absent, but if present they must pass the size limit, the base64 decoding
    // and the record decoding. The decoded records are dropped and the bytes themselves kept, so
    // the file written equals the one uploaded.
    if (save.contains("vehicles")) {
        const auto text = Text(save, "vehicles", ServicesProtocol::kMaxSaveBytes);
        auto bytes = text ? Base64::Decode(*text) : std::nullopt;
        using Records = std::vector<VehiclesManager::VehicleData>;
        if (!bytes || !OrvFileFormat<Records>::Decode(*bytes)) return std::nullopt;
        checked.vehicles = std::move(bytes);
    }
    error.clear();
    return checked;
}

/// Makes a profile and a slot for a download into an empty local widget.
std::optional<int> NewLocalSlot(const CheckedSave& save, std::string& error) {
    GameProfiles profiles;
    const auto profile = profiles.CreateSlot(save.profileName, "", save.avatar);
    GameSlots slots;
    const auto slot = profile ? slots.CreateSlot() : nullptr;
    if (!slot) {
        error = "A new save slot could not be made.";
        return std::nullopt;
    }
    // A slot belongs to the profile of its number.
    slot->slotNumber = profile->profileNumber;
    // The counter is only raised here: with profile number 5 a counter of 3 becomes 5, while a
    // counter of 7 stays.
    if (slots.GetSlotsCounter() < slot->slotNumber)
        OrvPlayerPrefs::SetInt("gameslots_counter", slot->slotNumber);
    // ApplySave looks the slot up through a GameSlots of its own, so the new number has to be on
    // disc by then.
    std::vector<GameSlots::GameSlot> list;
    for (const auto& each : slots.GetSlots())
        list.push_back(*each);
    if (!OrvFile::Save(list, GameSlots::FilePath())) {
        error = "A new save slot could not be made.";
        return std::nullopt;
    }
    return profile->profileNumber;
}

std::string WalletKey(int slotNumber) {
    return OrvPaymentSystem::getInstance().internalCoinKey + "_" + std::to_string(slotNumber);
}

}  // namespace

std::string CloudSaves::CloudCoinKey(int index) {
    return "coinsNum_" + std::to_string(index) + "_cloud";
}

std::int64_t CloudSaves::RevisionOf(int index) const {
    for (const Entry& entry : revisions)
        if (entry.index == index) return entry.revision;
    return 0;
}

// Among failures, only an offline result empties the lists; an error status leaves the last read
// in place. The callback holds a bare this, so the object must outlive the request.
void CloudSaves::Refresh(Done done) {
    OnlineClient::getInstance().Get(ServicesProtocol::kSlotsPath, {},
                                    [this, done](const OnlineClient::Result& result) {
                                        offline = result.offline;
                                        if (result.ok) ReadSummaries(result.body);
                                        if (result.offline) slots.clear(), revisions.clear();
                                        if (done) done(AnswerOf(result));
                                    });
}

// Clears both lists first, so a body without a slots array leaves them empty. A summary without an
// index reads as -1 and is skipped like an out-of-range one.
void CloudSaves::ReadSummaries(const json& body) {
    slots.clear();
    revisions.clear();
    if (!body.contains("slots") || !body["slots"].is_array()) return;
    for (const json& summary : body["slots"]) {
        if (!summary.is_object()) continue;
        const int index = summary.value("index", -1);
        if (index < 0 || index >= ServicesProtocol::kCloudSlotCount) continue;
        GameSlots::GameSlot slot;
        slot.slotNumber = index;
        slot.visibleSlotNumber = index + 1;
        slot.saveTime = summary.value("saveTime", std::string());
        slot.coins = summary.value("coins", 0);
        OrvPlayerPrefs::SetInt(CloudCoinKey(index), slot.coins);
        slots.push_back(slot);
        revisions.push_back({index, summary.value("revision", std::int64_t{0})});
    }
}

// Coins come from the wallet and not from the slot record. A negative balance becomes 0, since
// Count refuses negative numbers on the way back.
std::optional<json> CloudSaves::BuildSave(int localSlotNumber, std::string& error) {
    const GameSlots local;
    const auto& list = local.GetSlots();
    const auto slot = std::find_if(list.begin(), list.end(),
                                   [&](const auto& s) { return s->slotNumber == localSlotNumber; });
    if (slot == list.end()) {
        error = "This local save no longer exists.";
        return std::nullopt;
    }
    const GameProfiles profiles;
    // Experience, name and avatar start with defaults because Check demands these members even
    // when no profile matches the slot number.
    json save{{"format", kFormat},
              {"saveTime", (*slot)->saveTime},
              {"createTime", (*slot)->createTime},
              {"coins", std::max(0, OrvPaymentSystem::getInstance().getCoins(localSlotNumber))},
              {"experience", 0},
              {"profileName", ""},
              {"avatar", ""}};
    for (const auto& profile : profiles.GetProfiles()) {
        if (profile->profileNumber != localSlotNumber) continue;
        save["experience"] = std::max(0, profile->experience());
        save["profileName"] = profile->profileName;
        save["avatar"] = profile->avatar;
    }
    const std::string vehiclesPath = VehiclesManager::FilePath(localSlotNumber);
    if (OrvFile::ExistsOnDisc(vehiclesPath))
        save["vehicles"] = Base64::Encode(OrvFile::LoadBytesFromDisc(vehiclesPath));
    return save;
}

// Checks first, then writes the slot file, the vehicle file and last the preferences; a failed
// file write returns early. With kNewLocalSlot a profile and slot are made only after the check
// has passed, and the rest runs as for an existing slot.
bool CloudSaves::ApplySave(const json& save, int localSlotNumber, std::string& error) {
    const auto checked = Check(save, error);
    if (!checked) return false;
    int target = localSlotNumber;
    if (target == kNewLocalSlot) {
        const auto made = NewLocalSlot(*checked, error);
        if (!made) return false;
        target = *made;
    }
    const GameSlots local;
    std::vector<GameSlots::GameSlot> list;
    bool found = false;
    for (const auto& slot : local.GetSlots()) {
        GameSlots::GameSlot copy = *slot;
        if (copy.slotNumber == target) {
            copy.saveTime = checked->slot.saveTime;
            copy.createTime = checked->slot.createTime;
            copy.coins = checked->slot.coins;
            found = true;
        }
        list.push_back(copy);
    }
    if (!found) {
        error = "This local save no longer exists.";
        return false;
    }
    if (!OrvFile::Save(list, GameSlots::FilePath())) {
        error = "The save could not be written.";
        return false;
    }
    if (checked->vehicles &&
        !OrvFile::SaveBytesToDisc(*checked->vehicles, VehiclesManager::FilePath(target))) {
        error = "The buses of the save could not be written.";
        return false;
    }
    OrvPlayerPrefs::SetInt(WalletKey(target), checked->slot.coins);
    OrvPlayerPrefs::SetInt(std::to_string(target) + "_exp", checked->experience);
    // The profile in play is updated as well, so its balance and experience match the values just
    // stored.
    if (GameProfiles::GameProfile* current = ProfileInPlay::Profile();
        current && current->profileNumber == target) {
        current->setCoins(checked->slot.coins);
        current->setExperience(checked->experience);
    }
    OrvPlayerPrefs::Save();
    return true;
}

void CloudSaves::Upload(int localSlotNumber, int cloudIndex, bool overwrite, Done done) {
    std::string error;
    const auto save = BuildSave(localSlotNumber, error);
    if (!save) {
        if (done) done({Outcome::Failed, error});
        return;
    }
    json body{{"save", *save}};
    // Leaving baseRevision out is what marks an overwrite, as the server then gets no revision to
    // compare. For a cloud slot with no entry it is 0.
    if (!overwrite) body["baseRevision"] = RevisionOf(cloudIndex);
    OnlineClient::getInstance().Put(SlotPath(cloudIndex), body,
                                    [done](const OnlineClient::Result& result) {
                                        if (done) done(AnswerOf(result));
                                    });
}

void CloudSaves::Download(int cloudIndex, int localSlotNumber, Done done) {
    OnlineClient::getInstance().Get(
        SlotPath(cloudIndex), {}, [done, localSlotNumber](const OnlineClient::Result& result) {
            Answer answer = AnswerOf(result);
            // A body without a save becomes a null JSON value, which Check refuses, so a
            // successful request can still end as Failed.
            if (answer.outcome == Outcome::Done) {
                std::string error;
                const json save = result.body.is_object() && result.body.contains("save")
                                      ? result.body["save"]
                                      : json();
                if (!ApplySave(save, localSlotNumber, error)) answer = {Outcome::Failed, error};
            }
            if (done) done(answer);
        });
}
