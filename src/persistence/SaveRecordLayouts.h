#pragma once
#include <string_view>

#include "platform/serialization/NrbfRecordLayout.h"

/// How the game's two stored record classes look in their files, for
/// `NrbfRecordList`: the save slots of "/gameslots.orv" (`GameSlots.GameSlot`)
/// and the vehicle records of "/vehicles_N.orv" (`VehiclesManager.VehicleData`).
/// Members are in declaration order, which is the order in the file, with the
/// stored type and the value a new record starts with. The persistence code
/// maps its records onto these by member name.
class SaveRecordLayouts {
public:
    /// The library the record classes are written from.
    static constexpr std::string_view kLibrary =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    /// `GameSlots+GameSlot`: slotNumber, visibleSlotNumber (Int32), createTime,
    /// saveTime (String), modifyTime, playTime (Single), coins (Int32).
    static const NrbfRecordLayout& GameSlot();
    /// `VehiclesManager+VehicleData`: its 25 stored members (`truck` is never
    /// stored).
    static const NrbfRecordLayout& VehicleData();
};
