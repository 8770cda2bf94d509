#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/GameSlots.h"

/// The cloud copies of the save slots, on the online services server: the
/// row of three cloud slots of the cloud save panel, read, uploaded to and
/// downloaded from.
///
/// A cloud save carries what a local slot stands for: the slot record (its
/// times and coins), the profile's name, avatar, wallet balance and
/// experience, and the profile's vehicle file ("/vehicles_N.orv", as base64).
///
/// A download is read whole and checked (every member, the vehicle file
/// decoded) before anything local changes; the slot file and the vehicle file
/// are then replaced atomically. A cut or malformed download changes nothing.
///
/// An upload names the cloud revision the panel showed: when the cloud slot
/// changed in between (another game on this installation), the server refuses
/// it and the answer is `Conflict`, so the player chooses which copy to keep
/// (`Upload(…, overwrite = true)` or `Download`).
///
/// Refreshing also keeps each cloud slot's coins under "coinsNum_<index>_cloud",
/// which the cloud slot widgets show.
class CloudSaves {
public:
    enum class Outcome { Done, Conflict, Offline, Failed };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        /// What went wrong, for the error popup ("" when done).
        std::string message;
    };
    using Done = std::function<void(const Answer&)>;

    /// The local slot number that stands for an empty local widget: a
    /// download there makes a new profile and slot.
    static constexpr int kNewLocalSlot = -2;
    /// Version of the cloud save's layout.
    static constexpr int kFormat = 1;

    /// The cloud slots as last read, `slotNumber` being the cloud index.
    const std::vector<GameSlots::GameSlot>& Slots() const { return slots; }
    /// The revision of a cloud slot as last read; 0 when it is empty.
    std::int64_t RevisionOf(int index) const;
    /// Whether the last refresh got no answer (offline or unreachable).
    bool Offline() const { return offline; }

    void Refresh(Done done);
    /// Copies local slot `localSlotNumber` to cloud slot `cloudIndex`.
    void Upload(int localSlotNumber, int cloudIndex, bool overwrite, Done done);
    /// Copies cloud slot `cloudIndex` over local slot `localSlotNumber`
    /// (`kNewLocalSlot`: into a new profile and slot).
    void Download(int cloudIndex, int localSlotNumber, Done done);

    /// The cloud save of a local slot; nothing (and `error`) when the slot is missing.
    static std::optional<nlohmann::json> BuildSave(int localSlotNumber, std::string& error);
    /// Checks a cloud save whole, then writes it over the local slot. False,
    /// with `error`, and nothing written when the save is not valid.
    static bool ApplySave(const nlohmann::json& save, int localSlotNumber, std::string& error);
    /// The key of a cloud slot's coins.
    static std::string CloudCoinKey(int index);

private:
    struct Entry {
        int index = 0;
        std::int64_t revision = 0;
    };
    void ReadSummaries(const nlohmann::json& body);

    std::vector<GameSlots::GameSlot> slots;
    std::vector<Entry> revisions;
    bool offline = false;
};
