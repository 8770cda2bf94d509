/*
 * Builds the two record layouts that tell the NRBF and XML code which members a stored record has,
 * in what order and with what type. Each is put together by a helper on first request and then
 * shared by reference for the rest of the run.
 */
#include "persistence/SaveRecordLayouts.h"

namespace {

NrbfRecordLayout MakeGameSlot() {
    NrbfRecordLayout layout;
    layout.className = "GameSlots+GameSlot";
    layout.libraryName = SaveRecordLayouts::kLibrary;
    layout.Add("slotNumber", NrbfPrimitive::Int32(0))
        .Add("visibleSlotNumber", NrbfPrimitive::Int32(0))
        .AddString("createTime", "")
        .AddString("saveTime", "")
        .Add("modifyTime", NrbfPrimitive::Single(0))
        .Add("playTime", NrbfPrimitive::Single(0))
        .Add("coins", NrbfPrimitive::Int32(0));
    return layout;
}

NrbfRecordLayout MakeVehicleData() {
    // `VehiclesManager::CreateVehicle` fills the tank when the stored fuel equals
    // `VehicleData::kFullTank`, so this value has to agree with that constant for new records to
    // start full.
    constexpr float kFullTank = -1;
    NrbfRecordLayout layout;
    layout.className = "VehiclesManager+VehicleData";
    layout.libraryName = SaveRecordLayouts::kLibrary;
    layout.Add("truckId", NrbfPrimitive::Int32(0)).AddString("prefabName", "");
    for (const char* name : {"position_x", "position_y", "position_z", "rotation_x", "rotation_y",
                             "rotation_z", "rotation_w"}) {
        layout.Add(name, NrbfPrimitive::Single(0));
    }
    for (const char* name : {"gearboxLevel", "gearboxDamage", "tiresLevel", "tiresDamage",
                             "engineLevel", "engineDamage", "collisions"}) {
        layout.Add(name, NrbfPrimitive::Int32(0));
    }
    // Member names are matched as text with the tables in VehiclesManager.cpp, so the spelling
    // `isConntected` has to stay the same in both places.
    layout.Add("isAvailable", NrbfPrimitive::Boolean(true))
        .Add("isConntected", NrbfPrimitive::Boolean(false))
        .Add("isStarted", NrbfPrimitive::Boolean(false))
        .Add("lights", NrbfPrimitive::Int32(0))
        .Add("currentFuel", NrbfPrimitive::Single(kFullTank));
    for (const char* name : {"colorR", "colorG", "colorB", "colorA"}) {
        layout.Add(name, NrbfPrimitive::Single(0));
    }
    return layout;
}

}  // namespace

const NrbfRecordLayout& SaveRecordLayouts::GameSlot() {
    static const NrbfRecordLayout layout = MakeGameSlot();
    return layout;
}

const NrbfRecordLayout& SaveRecordLayouts::VehicleData() {
    static const NrbfRecordLayout layout = MakeVehicleData();
    return layout;
}
