#include "ProgressSaver.h"

#include <cstdio>

#include "hubs/HudEvents.h"
#include "platform/storage/SettingsStore.h"
#include "vehicle/VehiclesManager.h"

bool ProgressSaver::SaveAll() {
    // The vehicle records are written only when there are some: a profile
    // that never had a vehicle has nothing to keep.
    if (const VehiclesManager* vehicles = VehiclesManager::GetInstance();
        vehicles && !vehicles->vehiclesLoaded.empty())
        HudEvents::OnSaveDataAction.Invoke();
    const std::size_t pending = SettingsStore::PendingChangeCount();
    const bool saved = SettingsStore::Save();
    if (!saved) {
        std::fprintf(stderr, "citybus: %zu settings could not be saved (%s)\n", pending,
                     SettingsStore::FilePath().c_str());
    }
    SettingsStore::Close();
    return saved;
}
