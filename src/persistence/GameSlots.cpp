/*
 * Keeps the local save slots as shared objects in memory and writes the whole list to one file
 * after each change. On the way out slots are copied to plain values, then turned into named-field
 * records for the binary or XML writer; reading runs the same path backwards. The slot counter and
 * the taken places live apart from the file, in the settings store, so creating and removing a
 * slot must update both in a fixed order. Cloud slots follow a separate branch that reports false.
 */
#include "persistence/GameSlots.h"

#include <algorithm>

#include "persistence/LocalClock.h"
#include "persistence/OrvPlayerPrefs.h"
#include "persistence/ProfileInPlay.h"
#include "persistence/SaveRecordLayouts.h"
#include "persistence/detail/RecordFields.h"
#include "platform/serialization/NrbfRecordXml.h"
#include "platform/storage/PersistentDataFolder.h"

namespace {

constexpr const char* kCounterKey = "gameslots_counter";
constexpr const char* kPlaceKeyPrefix = "gameslots_num_";
constexpr int kLastPlace = 3;

using Slots = std::vector<GameSlots::GameSlot>;
using Record = NrbfRecordList::Record;

std::string PlaceKey(int place) {
    return kPlaceKeyPrefix + std::to_string(place);
}

// The field names here, in FromRecord and in the shared layout must agree; a new slot field has to
// be added to both conversions or it is lost between saving and loading.
Record ToRecord(const GameSlots::GameSlot& slot) {
    RecordFields fields(SaveRecordLayouts::GameSlot());
    fields.SetInt("slotNumber", slot.slotNumber);
    fields.SetInt("visibleSlotNumber", slot.visibleSlotNumber);
    fields.SetString("createTime", slot.createTime);
    fields.SetString("saveTime", slot.saveTime);
    fields.SetSingle("modifyTime", slot.modifyTime);
    fields.SetSingle("playTime", slot.playTime);
    fields.SetInt("coins", slot.coins);
    return std::move(fields.Fields());
}

GameSlots::GameSlot FromRecord(Record record) {
    const RecordFields fields(SaveRecordLayouts::GameSlot(), std::move(record));
    GameSlots::GameSlot slot;
    slot.slotNumber = fields.Int("slotNumber");
    slot.visibleSlotNumber = fields.Int("visibleSlotNumber");
    slot.createTime = fields.String("createTime");
    slot.saveTime = fields.String("saveTime");
    slot.modifyTime = fields.Single("modifyTime");
    slot.playTime = fields.Single("playTime");
    slot.coins = fields.Int("coins");
    return slot;
}

std::vector<Record> ToRecords(const Slots& slots) {
    std::vector<Record> records;
    for (const auto& slot : slots)
        records.push_back(ToRecord(slot));
    return records;
}

Slots FromRecords(std::vector<Record> records) {
    Slots slots;
    for (Record& record : records)
        slots.push_back(FromRecord(std::move(record)));
    return slots;
}

// The file format is defined for a list of plain slots, while the live list holds shared pointers,
// so each save works on a copy.
Slots Values(const std::vector<std::shared_ptr<GameSlots::GameSlot>>& slots) {
    Slots values;
    for (const auto& slot : slots)
        values.push_back(*slot);
    return values;
}

}  // namespace

// --- file format ---------------------------------------------------------------

NrbfResult<std::vector<std::uint8_t>> OrvFileFormat<Slots>::Encode(const Slots& slots) {
    return NrbfRecordList::Write(SaveRecordLayouts::GameSlot(), ToRecords(slots));
}

NrbfResult<Slots> OrvFileFormat<Slots>::Decode(std::span<const std::uint8_t> bytes) {
    auto contents = NrbfRecordList::Read(SaveRecordLayouts::GameSlot(), bytes);
    if (!contents) return NrbfResult<Slots>::Failure(contents.Error());
    return FromRecords(std::move(contents.Value().records));
}

std::string OrvFileFormat<Slots>::EncodeXml(const Slots& slots) {
    return NrbfRecordXml::Write(SaveRecordLayouts::GameSlot(), ToRecords(slots));
}

NrbfResult<Slots> OrvFileFormat<Slots>::DecodeXml(std::span<const std::uint8_t> bytes) {
    auto records = NrbfRecordXml::Read(SaveRecordLayouts::GameSlot(), bytes);
    if (!records) return NrbfResult<Slots>::Failure(records.Error());
    return FromRecords(std::move(records.Value()));
}

// --- GameSlots -------------------------------------------------------------------

std::string GameSlots::FilePath() {
    return PersistentDataFolder::Path() + kFileName;
}

GameSlots::GameSlots() {
    const std::string path = FilePath();
    if (OrvFile::Exists(path)) {
        // A failed load leaves the list empty, just as a missing file does. Loaded slots become
        // new objects, so a slot pointer taken from another GameSlots is not found by RemoveSlot.
        if (std::optional<Slots> loaded = OrvFile::Load<Slots>(path)) {
            for (GameSlot& slot : *loaded) {
                currentSlots.push_back(std::make_shared<GameSlot>(std::move(slot)));
            }
        }
    }
    // The cloud is always reported missing, so the cloud list stays empty.
    (void)OrvFile::Exists(kCloudFileName, true);
}

int GameSlots::GetSlotsCounter() {
    if (!OrvPlayerPrefs::HasKey(kCounterKey)) {
        OrvPlayerPrefs::SetInt(kCounterKey, 0);
        return 0;
    }
    return OrvPlayerPrefs::GetInt(kCounterKey);
}

// Tests the keys of places 1 and 2 only. With place 1 taken and 2 free it returns 2; with both
// taken it returns 3 without a test, as place 3 has no key.
int GameSlots::FreeVisiblePlace() {
    for (int place = 1; place < kLastPlace; ++place) {
        if (!OrvPlayerPrefs::HasKey(PlaceKey(place))) return place;
    }
    return kLastPlace;
}

std::shared_ptr<GameSlots::GameSlot> GameSlots::CreateSlot() {
    auto slot = std::make_shared<GameSlot>();
    slot->createTime = slot->saveTime = LocalClock::NowStamp();
    slot->slotNumber = GetSlotsCounter() + 1;
    slot->coins = kNewSlotCoins;
    slot->visibleSlotNumber = FreeVisiblePlace();

    // The number is used up and flushed before the slot file is written. If counter 4 gives slot 5
    // and the write fails, the next attempt gets 6, so no number is handed out twice.
    OrvPlayerPrefs::SetInt(kCounterKey, slot->slotNumber);
    OrvPlayerPrefs::Save();
    currentSlots.push_back(slot);
    if (!SaveSlots(false)) {
        // The new slot was appended last, so this takes back exactly that one. Its place key has
        // not been written yet, so the place stays free.
        currentSlots.pop_back();
        return nullptr;
    }
    if (slot->visibleSlotNumber < kLastPlace) {
        OrvPlayerPrefs::SetInt(PlaceKey(slot->visibleSlotNumber), 1);
        // The place key is flushed with the slot, so a crash cannot hand the
        // same place to the next slot.
        OrvPlayerPrefs::Save();
    }
    return slot;
}

// The result of saving is ignored because the cloud branch returns false in every case. Coins and
// visible place keep their initial 0.
std::shared_ptr<GameSlots::GameSlot> GameSlots::CreateCloudSlot(int slotNum) {
    auto slot = std::make_shared<GameSlot>();
    slot->createTime = slot->saveTime = LocalClock::NowStamp();
    slot->slotNumber = slotNum;
    currentCloudSlots.push_back(slot);
    SaveSlots(true);
    return slot;
}

bool GameSlots::SaveSlots(bool cloudSave) {
    if (cloudSave) {
        OrvFile::Save(Values(currentCloudSlots), kCloudFileName, true);
        OrvFile::Apply(true);
        return false;
    }
    const int profileNumber = ProfileInPlay::Number();
    const std::string now = LocalClock::NowStamp();
    // Only slots numbered like the profile in play get the new save time; the others keep theirs
    // although the whole list is rewritten.
    for (const auto& slot : currentSlots) {
        if (slot->slotNumber == profileNumber) slot->saveTime = now;
    }
    const bool written = OrvFile::Save(Values(currentSlots), FilePath());
    OrvFile::Apply();
    return written;
}

bool GameSlots::RemoveSlot(const GameSlot* slot) {
    // Matches by address, not by content, so null or a copy of a slot is not found and nothing is
    // stored.
    auto it = std::find_if(currentSlots.begin(), currentSlots.end(),
                           [&](const auto& listed) { return listed.get() == slot; });
    if (it == currentSlots.end()) return false;
    // Keeps the slot alive after it leaves the list; it may have to be put back, and its place is
    // read below.
    std::shared_ptr<GameSlot> removed = *it;
    currentSlots.erase(it);
    if (!SaveSlots(false)) {
        // Put back at the end, not in its old position: a failed removal of A from A, B, C leaves
        // B, C, A.
        currentSlots.push_back(removed);
        return false;
    }
    // The place is freed only once the shorter list is stored; freeing it earlier could give a new
    // slot the place of one still in the file.
    OrvPlayerPrefs::DeleteKey(PlaceKey(removed->visibleSlotNumber));
    return true;
}
