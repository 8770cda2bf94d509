#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/services/MachineServices.h"
#include "platform/storage/SettingsStore.h"

// Every test process gets its own data folder, so no test ever reads or
// writes the player's saves and parallel test processes never share a store.
// The machine's services are the headless machine's, as under --headless.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    MachineServices::UseHeadless();
    std::string folder = (std::filesystem::temp_directory_path() / "citybus-tests-XXXXXX").string();
    const bool made = mkdtemp(folder.data()) != nullptr;
    if (made) setenv("CITYBUS_DATA_DIR", folder.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    SettingsStore::Close();
    if (made) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    return result;
}
