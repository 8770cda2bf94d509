#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "persistence/OrvFile.h"

/// The list of save slots kept in the persistent data folder's
/// "/gameslots.orv" (an MS-NRBF list of `GameSlots+GameSlot` records), read by
/// the cloud save panel. A slot belongs to the profile whose number equals its
/// `slotNumber`. Slot counters live in the settings store: "gameslots_counter"
/// (the highest slot number handed out) and "gameslots_num_1",
/// "gameslots_num_2" (present while visible place 1 or 2 is taken; place 3 has
/// no key). There is no cloud store: the cloud list stays in memory.
///
/// Short-lived: the cloud save panel makes a new one on every refresh.
class GameSlots {
public:
    /// One save slot (a plain record; its fields are the stored members, in
    /// file order).
    class GameSlot {
    public:
        int slotNumber = 0;
        /// The place (1, 2 or 3) the slot is shown in.
        int visibleSlotNumber = 0;
        /// Local "yyyy-MM-dd HH:mm".
        std::string createTime;
        std::string saveTime;
        float modifyTime = 0.0f;  ///< never set
        float playTime = 0.0f;    ///< never set
        int coins = 0;

        bool operator==(const GameSlot& other) const = default;
    };

    /// Coins a new local slot starts with.
    static constexpr int kNewSlotCoins = 10000;
    /// File name in the persistent data folder.
    static constexpr const char* kFileName = "/gameslots.orv";
    /// The cloud list's name; the cloud is never read or written.
    static constexpr const char* kCloudFileName = "gameslots_icloud.orv";

    /// Loads the local slots; a missing or unreadable file gives an empty list.
    GameSlots();

    const std::vector<std::shared_ptr<GameSlot>>& GetSlots() const { return currentSlots; }
    const std::vector<std::shared_ptr<GameSlot>>& GetCloudSlots() const {
        return currentCloudSlots;
    }
    /// "gameslots_counter"; written as 0 first when missing.
    int GetSlotsCounter();
    /// Creates slot number counter + 1 in the first free visible place, with
    /// 10000 coins, and stores the list. Null (and nothing added) when the
    /// file could not be written.
    std::shared_ptr<GameSlot> CreateSlot();
    /// A cloud slot with that number, kept in memory.
    std::shared_ptr<GameSlot> CreateCloudSlot(int slotNum);
    /// Stores the local list (stamping the current profile's slots with the
    /// save time), or nothing for the cloud list. True when written.
    bool SaveSlots(bool cloudSave = false);
    /// Removes a local slot, stores the list and frees its visible place.
    /// When the list cannot be stored the slot is put back and false returned.
    bool RemoveSlot(const GameSlot* slot);

    /// The full path of the slot file.
    static std::string FilePath();

    std::vector<std::shared_ptr<GameSlot>> currentSlots;
    std::vector<std::shared_ptr<GameSlot>> currentCloudSlots;

private:
    static int FreeVisiblePlace();
};

/// The slot file's format: a .NET List<GameSlots+GameSlot>.
template <>
struct OrvFileFormat<std::vector<GameSlots::GameSlot>> {
    using Slots = std::vector<GameSlots::GameSlot>;
    static NrbfResult<std::vector<std::uint8_t>> Encode(const Slots& slots);
    static NrbfResult<Slots> Decode(std::span<const std::uint8_t> bytes);
    static std::string EncodeXml(const Slots& slots);
    static NrbfResult<Slots> DecodeXml(std::span<const std::uint8_t> bytes);
};
